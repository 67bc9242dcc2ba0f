// The log: times and levels in the file, the session line first in the file, and a capture
// that keeps only its latest lines.
#include "platform/engine/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Log's settings and capture are static, so they outlive a test: SetUp turns stderr off and
// empties the capture, and TearDown puts back what tests change, so that no test depends on the
// one run before it.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Log::set_capture_enabled(true);
    Log::clear_capture();
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The file is closed first, before its folder is deleted below.
    Log::set_file({});
    Log::set_level(LogLevel::kInfo);
    Log::set_capture_limit(Log::kDefaultCaptureLimit);
    Log::clear_capture();
    Log::set_capture_enabled(false);
    Log::set_stderr_enabled(true);
    // The error_code overload reports a failed delete instead of throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Reading ends the logging to the file: a test calls this after its last write, since later
  // lines would need set_file again.
  std::vector<std::string> FileLines() {
    Log::set_file({});  // flushes and closes
    std::ifstream in(file_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  // The text after the line's time ("2026-01-31 18:04:05.123 ").
  static std::string Untimed(const std::string& line) {
    // A 'd' stands for any digit and every other character for itself, 24 characters in all. The
    // size check comes first so that line[i] stays in range.
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd.ddd ";
    if (line.size() < kShape.size())
      return "no time: " + line;
    for (size_t i = 0; i < kShape.size(); ++i) {
      const bool digit = line[i] >= '0' && line[i] <= '9';
      if (kShape[i] == 'd' ? !digit : line[i] != kShape[i])
        return "no time: " + line;
    }
    return line.substr(kShape.size());
  }

  // The texts come without time or level: a debug line is "Boxnumber 0" here but ends in " debug:
  // Boxnumber 0" in the file.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const LogLine& line : Log::captured())
      texts.push_back(line.text);
    return texts;
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  // file_ is built from folder_, so it must stay declared after it.
  fs::path folder_ = fs::temp_directory_path() / ("velmora-log-test-" + std::to_string(getpid()));
  fs::path file_ = folder_ / "velmora.log";
};

TEST_F(LogFileTest, FileLinesCarryTheirTimeAndLevel) {
  Log::set_file(file_);
  Log::Info("dealt");
  Log::Warning("shoe low");
  Log::Error("save failed");
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Untimed(lines[0]), "dealt");
  EXPECT_EQ(Untimed(lines[1]), "warning: shoe low");
  EXPECT_EQ(Untimed(lines[2]), "error: save failed");
}

TEST_F(LogFileTest, DebugLinesReachTheFileOnlyWhenAskedButAlwaysTheCapture) {
  Log::set_file(file_);
  // The level is still kInfo here, so this line reaches the capture but not the file, while the
  // debug line after set_level reaches both.
  Log::Debug("RestartBetTextMove 0");
  Log::Info("hand over");
  Log::set_level(LogLevel::kDebug);
  Log::Debug("Boxnumber 0");
  EXPECT_THAT(FileLines(), ElementsAre(::testing::EndsWith(" hand over"),
                                       ::testing::EndsWith(" debug: Boxnumber 0")));
  EXPECT_THAT(Texts(), ElementsAre("RestartBetTextMove 0", "hand over", "Boxnumber 0"));
}

TEST_F(LogFileTest, TheSessionLineComesFirstInTheFileEvenAfterLinesThatWaited) {
  Log::set_file(file_);
  Log::Info("an earlier session");
  // From here lines are held until WriteSessionLine, so the warning lands behind the session line
  // although it was logged first. The line already in the file keeps index 0, which is why the
  // checks start at 1.
  Log::HoldFileLines();
  Log::Warning("store opened read-only");
  Log::WriteSessionLine("Session: velmora 1.0.0");
  Log::Info("first frame");
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Untimed(lines[1]), "Session: velmora 1.0.0");
  EXPECT_EQ(Untimed(lines[2]), "warning: store opened read-only");
  EXPECT_EQ(Untimed(lines[3]), "first frame");
}

TEST_F(LogFileTest, TheCaptureKeepsOnlyItsLatestLines) {
  Log::set_capture_limit(3);
  for (int i = 0; i < 10; ++i)
    Log::Info("hand " + std::to_string(i));
  EXPECT_THAT(Texts(), ElementsAre("hand 7", "hand 8", "hand 9"));
  // Lowering the limit drops the oldest lines at once, without waiting for the next one to be
  // logged.
  Log::set_capture_limit(2);
  EXPECT_THAT(Texts(), ElementsAre("hand 8", "hand 9"));
  EXPECT_EQ(Log::captured_text(), "hand 8\nhand 9");
}

// A name that is not known returns false and leaves the level as it was, here kWarning. Starting
// from kError makes sure that the first parse has to change it.
TEST_F(LogFileTest, LevelNamesParse) {
  LogLevel level = LogLevel::kError;
  EXPECT_TRUE(ParseLogLevel("debug", level));
  EXPECT_EQ(level, LogLevel::kDebug);
  EXPECT_TRUE(ParseLogLevel("warning", level));
  EXPECT_EQ(level, LogLevel::kWarning);
  EXPECT_FALSE(ParseLogLevel("loud", level));
  EXPECT_EQ(level, LogLevel::kWarning);
}

}  // namespace
}  // namespace engine
