/*
 * Gathers the last log lines, shortens them and shows them as one text screen. Tail prefers the
 * lines captured in memory and turns to the log file when there are none. Open joins what Tail
 * returns, so the screen holds a snapshot that changes only when it is opened again.
 */
#include "platform/services/debug_console.hpp"

#include <deque>
#include <fstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/overlay.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {
namespace {

// Long lines are cut so one line of the log stays one line on the phone's screen.
constexpr size_t kLineWidth = 56;

// The limit counts bytes, before the dots are added: a 60-byte ASCII line becomes 56 bytes plus
// "...", 59 in all.
std::string Cut(std::string line) {
  if (line.size() > kLineWidth) {
    line.resize(kLineWidth);
    // Never end inside a UTF-8 sequence.
    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80)
      line.pop_back();
    // The loop above removed trailing continuation bytes; this removes their lead byte. A
    // multi-byte character that ends exactly at the limit is dropped as well.
    if (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0xC0)
      line.pop_back();
    line += "...";
  }
  return line;
}

// Keeps a sliding window of the last `count` lines, so memory does not grow with the number of
// lines. `count` must be at least 1. A file that cannot be opened gives an empty result.
std::vector<std::string> FileTail(const std::filesystem::path& file, size_t count) {
  std::ifstream in(file);
  std::deque<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (lines.size() == count)
      lines.pop_front();
    lines.push_back(std::move(line));
  }
  return {lines.begin(), lines.end()};
}

}  // namespace

std::vector<std::string> DebugConsole::Tail() const {
  std::vector<std::string> lines;
  const std::vector<LogLine> captured = Log::captured();
  if (!captured.empty()) {
    const size_t first = captured.size() > kTailLines ? captured.size() - kTailLines : 0;
    for (size_t i = first; i < captured.size(); ++i)
      lines.push_back(captured[i].text);
  } else {
    lines = FileTail(context_.data_folder() / "velmora.log", kTailLines);
  }
  for (std::string& line : lines)
    line = Cut(std::move(line));
  return lines;
}

void DebugConsole::Open() {
  requests_.Record("Open");
  std::string body;
  for (const std::string& line : Tail())
    body += line + "\n";
  if (body.empty())
    body = "The log is empty.";
  ShowTextScreen(context_.engine(), screen_, "DebugConsole", "Debug console", body, 28.0f);
}

}  // namespace engine::services
