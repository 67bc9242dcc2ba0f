// How the desktop game starts where it cannot play: without a display it says so and exits
// with a failure, and a second copy on a data folder in use is refused before it touches the
// folder. The last test runs a real first copy under Xvfb (skipped without xvfb-run).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/data_folder_lock.hpp"
#include "support/game_process.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test_support::FindOnPath;
using test_support::GameBinary;
using test_support::Quote;
using ::testing::HasSubstr;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Finished {
  int exit_code = -1;  // -1: it did not exit by itself
  std::string output;  // stdout and stderr
};

// Runs a shell command, stopped after `seconds`.
Finished RunCommand(const std::string& command, int seconds = 30) {
  const std::string line = "timeout " + std::to_string(seconds) + " " + command + " 2>&1";
  Finished result;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 124) {
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

class DesktopStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(game_.c_str(), X_OK) != 0) {
      GTEST_SKIP() << game_.string() << " is not built; build the velmora target first";
    }
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string GameCommand(const fs::path& data) const {
    return "env ASAN_OPTIONS=detect_leaks=0 " + Quote(game_.string()) + " --no-audio --data-dir " +
           Quote(data.string());
  }

  fs::path game_ = GameBinary();
  fs::path folder_ = fs::temp_directory_path() / ("velmora-start-test-" + std::to_string(getpid()));
};

TEST_F(DesktopStartTest, WithoutADisplayTheGameSaysSoAndFails) {
  const Finished run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                  GameCommand(folder_ / "data"));
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("No display"));
}

TEST_F(DesktopStartTest, ASecondCopyOnAFolderInUseIsRefusedBeforeItTouchesIt) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  const DataFolderLock held(data);  // another copy holds the folder
  ASSERT_EQ(held.state(), DataFolderLock::State::kHeld);

  const Finished run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + GameCommand(data));
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("already using the data folder " + data.string()));
  EXPECT_FALSE(fs::exists(data / "velmora.log"));
  EXPECT_FALSE(fs::exists(data / "velmora.db"));
}

TEST_F(DesktopStartTest, ARunningGameKeepsASecondCopyOffItsFolder) {
  const std::optional<fs::path> xvfb_run = FindOnPath("xvfb-run");
  if (!xvfb_run) {
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  }
  const fs::path data = folder_ / "data";
  const std::string first_command = "exec " + Quote(xvfb_run->string()) + " -a -n " +
                                    std::to_string(100 + getpid() % 400 * 2 + 1) +
                                    " -s '-screen 0 1280x1200x24' " + GameCommand(data) + " > " +
                                    Quote((folder_ / "first.out").string()) + " 2>&1";
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", first_command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(first, first);
  // The first copy is up once its first frame is in its log.
  bool up = false;
  for (int i = 0; i < 300 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    up = ReadFile(data / "velmora.log").find("First frame shown") != std::string::npos;
  }
  EXPECT_TRUE(up) << ReadFile(folder_ / "first.out");

  const Finished second = RunCommand(GameCommand(data));
  kill(-first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);

  EXPECT_EQ(second.exit_code, 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("Another copy of the game"));
  EXPECT_THAT(second.output, HasSubstr("already using the data folder"));
  // The first copy ran its session alone: one session line in the log.
  const std::string log = ReadFile(data / "velmora.log");
  EXPECT_EQ(log.find("Session: "), log.rfind("Session: ")) << log;
}

}  // namespace
}  // namespace velmora
