// Kills a game process at random moments while it opens boxes and closes their panels, then
// starts the game again on what it left: the chips always match the stars and the prizes of the
// sets stored as completed (nothing owed is lost, nothing is paid twice), and the collection is
// never older than the last opening the game reported as saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "collection_fixture.hpp"

namespace velmora::collection_test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOpenings = 15;  // 30 cards at most: no phase can end within one run
constexpr int32_t kStartMoney = 1000;

void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    _exit(5);
}

// The child: opens bronze boxes and closes their panels and popups, reporting after each step
// how many cards the store holds, until it is killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, uint64_t seed, int fd) {
  engine::testing::HarnessOptions options;
  options.data_dir = dir;
  options.seed = seed;
  engine::testing::Harness h(options);
  h.engine().RegisterScene(kRoomScene, kRoomBuildIndex, BuildRoomScene);
  h.load_scene(kRoomScene);
  h.step();
  h.find("canvasbox")->SetActive(true);
  h.step();
  Report(fd, "ready");
  for (int opening = 1; opening <= kOpenings; ++opening) {
    h.click("Box1Button");
    h.run_until([&] { return h.is_active("resultPanel"); }, 3.0);
    Report(fd, "cards " + std::to_string(GachaManager::Instance->PlayerInventory.size()));
    h.click("ResultClose");
    h.step();
    while (h.is_active("setCompletionPopup")) {
      h.click("SetPopupClose");
      h.step(2);
    }
    Report(fd, "cards " + std::to_string(GachaManager::Instance->PlayerInventory.size()));
  }
  Report(fd, "done");
  for (;;)
    pause();
}

struct ChildRun {
  std::vector<std::string> lines;
  Clock::duration ready_to_done{};
};

// Forks the child and kills it `delay` after it reported ready (never, for a negative delay:
// then it runs to its end first).
ChildRun RunChild(const std::filesystem::path& dir, uint64_t seed, Clock::duration delay) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    PlayUntilKilled(dir, seed, fds[1]);
  }
  close(fds[1]);
  ChildRun run;
  std::string buffer;
  Clock::time_point ready{};
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
  auto take_lines = [&] {
    for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
      run.lines.push_back(buffer.substr(0, end));
      if (run.lines.back() == "ready")
        ready = Clock::now();
      if (run.lines.back() == "done")
        run.ready_to_done = Clock::now() - ready;
    }
  };
  // Reads until `until` holds, the child closes its end or the minute is up.
  auto read_until = [&](const std::function<bool()>& until) {
    while (!until() && Clock::now() < give_up) {
      pollfd poll_fd{fds[0], POLLIN, 0};
      if (poll(&poll_fd, 1, 10) <= 0)
        continue;
      char chunk[1024];
      const ssize_t n = read(fds[0], chunk, sizeof chunk);
      if (n <= 0)
        return;
      buffer.append(chunk, static_cast<size_t>(n));
      take_lines();
    }
  };
  read_until([&] { return ready != Clock::time_point{}; });
  if (delay < Clock::duration::zero()) {
    read_until([&] { return !run.lines.empty() && run.lines.back() == "done"; });
  } else {
    std::this_thread::sleep_until(ready + delay);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  char chunk[1024];
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
    buffer.append(chunk, static_cast<size_t>(n));
  take_lines();
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
  return run;
}

size_t LastReportedCards(const ChildRun& run) {
  size_t cards = 0;
  for (const std::string& line : run.lines) {
    if (line.rfind("cards ", 0) == 0)
      cards = std::stoul(line.substr(6));
  }
  return cards;
}

class KillTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder(int round) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("velmora-collection-kill-" + std::to_string(getpid()) + "-" + std::to_string(round));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folders_.push_back(dir);
    return dir;
  }
  ~KillTest() override {
    for (const auto& dir : folders_) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }

 private:
  std::vector<std::filesystem::path> folders_;
};

TEST_F(KillTest, AKilledGameLosesNoOwedChipsAndPaysNoPrizeTwice) {
  constexpr int kKills = 40;
  constexpr unsigned kSeed = 20260101;
  std::mt19937 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));

  // One whole run first, to time the kills across the openings on this machine.
  const ChildRun whole = RunChild(Folder(0), 1, Clock::duration(-1));
  ASSERT_FALSE(whole.lines.empty());
  ASSERT_EQ(whole.lines.back(), "done");
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole.ready_to_done);
  std::uniform_int_distribution<int64_t> delay_us(0, std::max<int64_t>(span.count(), 1));

  int mid_run_kills = 0;
  for (int round = 1; round <= kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::filesystem::path dir = Folder(round);
    const ChildRun run =
        RunChild(dir, static_cast<uint64_t>(round), std::chrono::microseconds(delay_us(random)));
    if (run.lines.empty() || run.lines.back() != "done")
      ++mid_run_kills;

    engine::testing::HarnessOptions options;
    options.data_dir = dir;
    engine::testing::Harness h(options);
    h.engine().RegisterScene(kRoomScene, kRoomBuildIndex, BuildRoomScene);
    ASSERT_TRUE(h.load_scene(kRoomScene));
    h.step();
    h.find("canvasbox")->SetActive(true);
    h.step();
    while (h.is_active("setCompletionPopup")) {
      ASSERT_TRUE(h.click("SetPopupClose"));
      h.step(2);
    }
    GachaManager& room = *GachaManager::Instance;
    int64_t prizes = 0;
    for (const ItemSet& set : room.AllSets)
      prizes += set.IsCompleted ? set.RewardAmount : 0;
    EXPECT_EQ(room.AreadyEarnMoney, 0);
    EXPECT_EQ(h.prefs().GetInt(keys::kAreadyEarnMoney, 0), 0);
    EXPECT_EQ(room.getMoney, kStartMoney + room.StarCount + prizes)
        << "stars " << room.StarCount << ", prizes " << prizes;
    EXPECT_EQ(h.prefs().GetInt(keys::kMoney, kStartMoney), room.getMoney);
    EXPECT_GE(room.PlayerInventory.size(), LastReportedCards(run));
  }
  EXPECT_GT(mid_run_kills, kKills / 2) << "too few kills landed among the openings";
}

}  // namespace
}  // namespace velmora::collection_test
