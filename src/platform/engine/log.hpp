// The engine's log: info, warning and error lines, safe to call from any thread.
// Lines go to stderr (unless muted), to an optional log file, and to a capture that tests read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { kInfo, kWarning, kError };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::kInfo, text); }
  static void Warning(std::string_view text) { Write(LogLevel::kWarning, text); }
  static void Error(std::string_view text) { Write(LogLevel::kError, text); }
  static void Write(LogLevel level, std::string_view text);

  // Sinks.
  static void set_stderr_enabled(bool enabled);
  static void set_file(const std::filesystem::path& path);  // empty path closes the file
  static void set_capture_enabled(bool enabled);

  // The capture, for tests and the debug console.
  static std::vector<LogLine> captured();
  static std::string captured_text();  // every captured line, joined by newlines
  static void clear_capture();
};

}  // namespace engine
