/*
 * Sends each line to up to three sinks, stderr, a file and an in-memory capture, all held in one
 * shared state. Each public method takes that state's mutex, which is not recursive, so none of
 * them may call another while holding it.
 */
#include "platform/engine/log.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool stderr_enabled = true;
  bool capture_enabled = false;
  std::ofstream file;
  std::vector<LogLine> capture;
};

// Built on first use, so logging also works while other static objects are being constructed.
LogState& state() {
  static LogState instance;
  return instance;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::kInfo:
      return "";
    case LogLevel::kWarning:
      return "warning: ";
    case LogLevel::kError:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.stderr_enabled) {
    // The text may lack a terminating zero, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file.is_open()) {
    s.file << prefix(level) << text << '\n';
    // Flushing per line lets a reader of the file see it at once.
    s.file.flush();
  }
  if (s.capture_enabled) {
    s.capture.push_back({level, std::string(text)});
  }
}

void Log::set_stderr_enabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().stderr_enabled = enabled;
}

void Log::set_file(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open())
    s.file.close();
  // Append mode keeps what the file already holds. If opening fails, is_open stays false and Write
  // skips this sink.
  if (!path.empty())
    s.file.open(path, std::ios::app);
}

void Log::set_capture_enabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().capture_enabled = enabled;
}

std::vector<LogLine> Log::captured() {
  std::lock_guard lock(state().mutex);
  return state().capture;
}

std::string Log::captured_text() {
  std::lock_guard lock(state().mutex);
  std::string text;
  // Only the text is joined; the level prefix is not part of a captured line.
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

}  // namespace engine
