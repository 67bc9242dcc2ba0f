/*
 * Sends log lines to up to three sinks: stderr, a file and an in-memory capture. They share one
 * LogState guarded by its mutex, which the public Log methods lock and the helpers WriteToFile and
 * Capture expect to be held already. Between HoldFileLines and WriteSessionLine, file lines are
 * formatted and queued, then written after the session line; stderr and the capture are not
 * delayed.
 */
#include "platform/engine/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::kInfo;
  bool stderr_enabled = true;
  bool capture_enabled = false;
  size_t capture_limit = Log::kDefaultCaptureLimit;
  std::ofstream file;
  bool holding_file_lines = false;
  std::vector<std::string> held_file_lines;
  std::deque<LogLine> capture;
};

// Built on first use, so a line logged during another file's static initialisation still finds a
// working state.
LogState& state() {
  static LogState instance;
  return instance;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug: ";
    case LogLevel::kInfo:
      return "";
    case LogLevel::kWarning:
      return "warning: ";
    case LogLevel::kError:
      return "error: ";
  }
  return "";
}

// "2026-01-31 18:04:05.123 ", local time.
std::string TimeStamp() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // The date and time take 19 characters; the suffix, such as ".123 ", starts on the terminator
  // that strftime left.
  std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
  return text;
}

// With the state's mutex held.
void WriteToFile(LogState& s, LogLevel level, std::string_view text) {
  if (!s.file.is_open())
    return;
  std::string line = TimeStamp();
  line += prefix(level);
  line += text;
  line += '\n';
  if (s.holding_file_lines) {
    // The line already carries its stamp, so it shows when it was logged, not when it reached the
    // file.
    s.held_file_lines.push_back(std::move(line));
    return;
  }
  s.file << line;
  s.file.flush();
}

// Needs the mutex held. Relies on a limit of at least one: with zero, the loop would pop from an
// empty deque.
void Capture(LogState& s, LogLevel level, std::string_view text) {
  while (s.capture.size() >= s.capture_limit)
    s.capture.pop_front();
  s.capture.push_back({level, std::string(text)});
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = state();
  // The mutex is not recursive, so nothing called under this lock may log through Log again.
  std::lock_guard lock(s.mutex);
  if (level >= s.level) {
    if (s.stderr_enabled)
      std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    WriteToFile(s, level, text);
  }
  if (s.capture_enabled)
    Capture(s, level, text);
}

void Log::set_level(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().level = level;
}

LogLevel Log::level() {
  std::lock_guard lock(state().mutex);
  return state().level;
}

void Log::set_stderr_enabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().stderr_enabled = enabled;
}

void Log::set_file(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) {
    // Held lines belong to the old file and are written there before it closes; the hold itself
    // stays on for the next file.
    for (const std::string& line : s.held_file_lines)
      s.file << line;
    s.file.close();
  }
  s.held_file_lines.clear();
  if (!path.empty())
    s.file.open(path, std::ios::app);
}

void Log::HoldFileLines() {
  std::lock_guard lock(state().mutex);
  state().holding_file_lines = true;
}

void Log::WriteSessionLine(std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Cleared before WriteToFile, which would otherwise queue the session line too.
  s.holding_file_lines = false;
  const std::vector<std::string> held = std::exchange(s.held_file_lines, {});
  // Called without a level check, so the session line reaches an open file even when the level is
  // above info.
  WriteToFile(s, LogLevel::kInfo, text);
  if (s.file.is_open()) {
    for (const std::string& line : held)
      s.file << line;
    s.file.flush();
  }
  if (s.stderr_enabled && s.level <= LogLevel::kInfo)
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (s.capture_enabled)
    Capture(s, LogLevel::kInfo, text);
}

void Log::set_capture_enabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().capture_enabled = enabled;
}

void Log::set_capture_limit(size_t lines) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.capture_limit = lines > 0 ? lines : 1;
  while (s.capture.size() > s.capture_limit)
    s.capture.pop_front();
}

std::vector<LogLine> Log::captured() {
  std::lock_guard lock(state().mutex);
  // Copies under the lock, so the caller can read the result while other threads keep logging.
  return {state().capture.begin(), state().capture.end()};
}

std::string Log::captured_text() {
  std::lock_guard lock(state().mutex);
  std::string text;
  for (const LogLine& line : state().capture) {
    if (!text.empty())
      text += '\n';
    text += line.text;
  }
  return text;
}

void Log::clear_capture() {
  std::lock_guard lock(state().mutex);
  state().capture.clear();
}

bool ParseLogLevel(std::string_view name, LogLevel& level) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::kDebug},
      {"info", LogLevel::kInfo},
      {"warning", LogLevel::kWarning},
      {"error", LogLevel::kError}};
  // Names match exactly, so "Warning" with a capital is refused.
  for (const auto& [text, value] : kNames) {
    if (name == text) {
      level = value;
      return true;
    }
  }
  return false;
}

}  // namespace engine
