// Collects the log lines written while a test runs.
#pragma once

#include <string>

#include "platform/engine/log.hpp"

namespace velmora::test_support {

// Switches the log's shared capture on for its own lifetime and empties it at both ends. Keep one
// alive at a time: the destructor ends capturing for everyone, which is also why copying is
// barred.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::set_capture_enabled(true);
    engine::Log::clear_capture();
  }
  ~LogCapture() {
    engine::Log::clear_capture();
    engine::Log::set_capture_enabled(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::size_t line_count() const { return engine::Log::captured().size(); }
  std::string text() const { return engine::Log::captured_text(); }
};

}  // namespace velmora::test_support
