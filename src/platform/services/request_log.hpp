// What the game asked of a stand-in, call by call, for tests to read. Only the most recent
// requests are kept, so a long session does not grow without end.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct Request {
  std::string call;     // the operation, e.g. "LoadRewarded"
  std::string subject;  // what it was about: an ad unit, a board, a save name ("" when none)
};

class RequestLog {
 public:
  static constexpr std::size_t kKept = 1000;

  void Record(std::string call, std::string subject = {});
  void Clear() { requests_.clear(); }

  const std::deque<Request>& all() const { return requests_; }
  int Count(std::string_view call) const;
  // The subjects of every request of that call, oldest first.
  std::vector<std::string> Subjects(std::string_view call) const;
  // Every call name, oldest first.
  std::vector<std::string> Calls() const;

 private:
  std::deque<Request> requests_;
};

}  // namespace engine::services
