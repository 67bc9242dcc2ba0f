// The engine's log: debug, info, warning and error lines, safe to call from any thread.
// Lines at or above the shown level go to stderr (unless muted) and to an optional log file,
// where each carries its local time; every line, debug ones too, goes to the capture that tests
// read while it is enabled. The capture keeps only its most recent lines, so a long run cannot
// grow it without bound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr size_t kDefaultCaptureLimit = 10000;

  static void Debug(std::string_view text) { Write(LogLevel::kDebug, text); }
  static void Info(std::string_view text) { Write(LogLevel::kInfo, text); }
  static void Warning(std::string_view text) { Write(LogLevel::kWarning, text); }
  static void Error(std::string_view text) { Write(LogLevel::kError, text); }
  static void Write(LogLevel level, std::string_view text);

  // The lowest level that reaches stderr and the file (info by default).
  static void set_level(LogLevel level);
  static LogLevel level();

  // Sinks.
  static void set_stderr_enabled(bool enabled);
  static void set_file(const std::filesystem::path& path);  // empty path closes the file
  // From now until WriteSessionLine, lines for the file wait in memory, so that a session's
  // first line in the file is its session line even when working out what it says logs too.
  static void HoldFileLines();
  // Writes `text` as an info line, then the lines held for the file.
  static void WriteSessionLine(std::string_view text);
  static void set_capture_enabled(bool enabled);
  // The capture keeps at most this many of the latest lines (at least one).
  static void set_capture_limit(size_t lines);

  // The capture, for tests and the debug console.
  static std::vector<LogLine> captured();
  static std::string captured_text();  // every captured line, joined by newlines
  static void clear_capture();
};

// "debug", "info", "warning" or "error"; false (and `level` unchanged) for anything else.
bool ParseLogLevel(std::string_view name, LogLevel& level);

}  // namespace engine
