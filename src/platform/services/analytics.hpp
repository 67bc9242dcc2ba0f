// The analytics SDK: a dependency check that runs on a worker thread and answers on the main
// thread, the default app object, and events by name with at most one int parameter. Events are
// appended to "analytics_events.jsonl" in the data folder, one JSON object a line, whatever the
// check said (as the real service queues them until it can send).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/outcome_script.hpp"
#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;

enum class DependencyStatus {
  kAvailable,
  kUnavailableDisabled,
  kUnavailableInvalid,
  kUnavailableMissing,
  kUnavailablePermission,
  kUnavailableUpdateRequired,
  kUnavailableUpdating,
  kUnavailableOther
};
std::string_view ToString(DependencyStatus status);

struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

struct AnalyticsEvent {
  std::string name;
  std::string parameter;  // "" when the event has none
  int64_t value = 0;
  int64_t utc_ticks = 0;
};

class Analytics {
 public:
  struct CheckOutcome {
    DependencyStatus status = DependencyStatus::kAvailable;
    bool never = false;  // the check never ends
  };

  explicit Analytics(ServiceContext& context);
  // Waits for checks still running on their threads.
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> on_checked);
  const AnalyticsApp& DefaultInstance() const { return app_; }
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, int64_t value);

  // --- for tests
  OutcomeScript<CheckOutcome>& check_script() { return check_script_; }
  // Waits until every check has handed its answer to the main thread (which runs it at the
  // start of the next frame).
  void WaitForChecks();
  const RequestLog& requests() const { return requests_; }
  // This session's events, the most recent RequestLog::kKept of them.
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  std::filesystem::path events_file() const;

 private:
  void Append(AnalyticsEvent event);

  ServiceContext& context_;
  AnalyticsApp app_;
  OutcomeScript<CheckOutcome> check_script_;
  RequestLog requests_;
  std::deque<AnalyticsEvent> events_;
  std::vector<std::thread> checks_;
};

}  // namespace engine::services
