// The on-device debug console: a screen over the game showing the tail of the log (what the
// log capture holds when it is on, else the end of the log file in the data folder), with Close.
#pragma once

#include <string>
#include <vector>

#include "platform/services/overlay.hpp"
#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;

class DebugConsole {
 public:
  static constexpr int kTailLines = 40;

  explicit DebugConsole(ServiceContext& context) : context_(context) {}

  // Opens the console, or shows it afresh when it is already open.
  void Open();
  bool is_open() const { return screen_.is_open(); }
  // The lines it shows (or would show now).
  std::vector<std::string> Tail() const;
  const RequestLog& requests() const { return requests_; }

 private:
  ServiceContext& context_;
  TextScreen screen_;
  RequestLog requests_;
};

}  // namespace engine::services
