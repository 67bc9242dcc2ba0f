/*
 * Keeps logged events twice, as lines of a JSON file and in a bounded list in memory, and answers
 * dependency checks from a script of outcomes. Both LogEvent forms end in Append; a check's answer
 * travels from a worker thread through the context to the caller's callback.
 */
#include "platform/services/analytics.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kUnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::kUnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::kUnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::kUnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::kUnavailableUpdateRequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::kUnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::kUnavailableOther:
      break;
  }
  return "UnavailableOther";
}

Analytics::Analytics(ServiceContext& context) : context_(context) {}

Analytics::~Analytics() {
  // A thread still joinable when destroyed would end the program, and the workers use context_
  // through this object.
  WaitForChecks();
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> on_checked) {
  requests_.Record("CheckAndFixDependencies");
  // A check is over within moments: joining the earlier ones keeps the list short.
  WaitForChecks();
  // The script is consulted even without a callback. An outcome marked never leaves the callback
  // uncalled.
  const CheckOutcome outcome = check_script_.Next();
  if (outcome.never || !on_checked)
    return;
  // The check runs off the main thread, as the real one does; only its answer comes back.
  checks_.emplace_back([this, status = outcome.status, on_checked = std::move(on_checked)] {
    context_.Answer([status, on_checked] { on_checked(status); });
  });
}

void Analytics::WaitForChecks() {
  for (std::thread& check : checks_)
    check.join();
  checks_.clear();
}

void Analytics::LogEvent(std::string_view name) {
  // An empty parameter name means no parameter: Append then ignores the 0.
  Append({std::string(name), {}, 0, context_.engine().wall_clock().UtcTicks()});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
  Append({std::string(name), std::string(parameter), value,
          context_.engine().wall_clock().UtcTicks()});
}

std::filesystem::path Analytics::events_file() const {
  return context_.data_folder() / "analytics_events.jsonl";
}

void Analytics::Append(AnalyticsEvent event) {
  requests_.Record("LogEvent", event.name);
  nlohmann::ordered_json line;
  line["event"] = event.name;
  // Made an object up front, so an event without a parameter writes {} rather than null. With
  // parameter "level" and value 3 it becomes {"level":3}.
  line["params"] = nlohmann::ordered_json::object();
  if (!event.parameter.empty())
    line["params"][event.parameter] = event.value;
  line["utc_ticks"] = event.utc_ticks;
  std::string error;
  // An indent of -1 keeps the event on one line, as the file needs. Invalid UTF-8 is replaced,
  // where the default handler would throw.
  if (!AppendLine(events_file(),
                  line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                  &error)) {
    Log::Warning("Analytics event " + event.name + " kept in memory only: " + error);
  }
  // The oldest event makes room first, so the list stays within kKept. The event is moved in last
  // because its fields are read above.
  if (events_.size() >= RequestLog::kKept)
    events_.pop_front();
  events_.push_back(std::move(event));
}

}  // namespace engine::services
