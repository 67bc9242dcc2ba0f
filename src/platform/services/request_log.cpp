/*
 * Keeps a bounded history of calls and answers queries by scanning it from oldest to newest.
 */
#include "platform/services/request_log.hpp"

namespace engine::services {

void RequestLog::Record(std::string call, std::string subject) {
  // Dropping the oldest entry first holds the size at kKept: request 1001 pushes out request 1, so
  // Count never returns more than 1000.
  if (requests_.size() >= kKept)
    requests_.pop_front();
  requests_.push_back({std::move(call), std::move(subject)});
}

int RequestLog::Count(std::string_view call) const {
  int count = 0;
  for (const Request& request : requests_)
    count += request.call == call ? 1 : 0;
  return count;
}

std::vector<std::string> RequestLog::Subjects(std::string_view call) const {
  std::vector<std::string> subjects;
  for (const Request& request : requests_) {
    if (request.call == call)
      subjects.push_back(request.subject);
  }
  return subjects;
}

std::vector<std::string> RequestLog::Calls() const {
  std::vector<std::string> calls;
  for (const Request& request : requests_)
    calls.push_back(request.call);
  return calls;
}

}  // namespace engine::services
