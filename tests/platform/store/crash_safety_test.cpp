// Kills a writer process at random moments while it saves, then checks that the store opens
// cleanly and holds exactly one whole round, never older than the last reported Save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "crash_rounds.hpp"
#include "platform/store/storage.hpp"
#include "store_test_support.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The writer process, killed and reaped however the test ends.
class Writer {
 public:
  explicit Writer(const std::filesystem::path& data_dir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe2: " << std::strerror(errno);
      return;
    }
    const std::string dir = data_dir.string();
    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(fds[1], STDOUT_FILENO);
      const char* argv[] = {STORE_WRITER_PATH, dir.c_str(), nullptr};
      execv(STORE_WRITER_PATH, const_cast<char* const*>(argv));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0)
      ADD_FAILURE() << "fork: " << std::strerror(errno);
  }
  ~Writer() {
    Kill();
    if (out_ >= 0)
      close(out_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Reads report lines until `deadline` (or until the writer closes its end).
  void ReadUntil(Clock::time_point deadline) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || out_ < 0)
        return;
      pollfd fd{out_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count())) <= 0)
        continue;
      if (!ReadSome())
        return;
    }
  }

  // SIGKILL, reap, then take the lines it wrote before it died.
  int Kill() {
    if (pid_ <= 0)
      return 0;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    while (out_ >= 0 && ReadSome()) {
    }
    return status;
  }

  // Complete lines only: a line without its newline was never fully reported.
  std::vector<std::string> TakeLines() {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = buffer_.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(buffer_.substr(start, end - start));
    }
    buffer_.erase(0, start);
    return lines;
  }

 private:
  bool ReadSome() {
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0)
      return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// How long a writer takes from its start to its first reported Save on this machine now (a
// sanitized build on a busy machine needs far longer than a plain one).
int MillisecondsToFirstSave() {
  store_test::TempDir dir;
  Writer writer(dir.path());
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    writer.ReadUntil(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
    if (!writer.TakeLines().empty())
      break;
  }
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
}

TEST(StoreCrashSafetyTest, AKilledWriterLeavesOneWholeRoundNeverOlderThanReported) {
  constexpr int kKills = 100;
  constexpr unsigned kSeed = 20240611;
  std::mt19937 random(kSeed);
  // Kills land while the writer opens the store and while it saves, however fast it starts.
  const int startup = MillisecondsToFirstSave();
  std::uniform_int_distribution<int> delay_ms(std::max(1, startup / 2), startup + 25);
  SCOPED_TRACE("seed " + std::to_string(kSeed));

  store_test::TempDir dir;
  int stored_prefs = 0;  // what the store held when last checked
  int stored_list = 0;
  int reports = 0;

  for (int kill_number = 1; kill_number <= kKills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    int reported_prefs = stored_prefs;
    int reported_list = stored_list;
    bool prefs_reported = false;  // in this run
    {
      Writer writer(dir.path());
      writer.ReadUntil(Clock::now() + std::chrono::milliseconds(delay_ms(random)));
      const int status = writer.Kill();
      for (const std::string& line : writer.TakeLines()) {
        ++reports;
        if (line.rfind("prefs ", 0) == 0) {
          reported_prefs = std::stoi(line.substr(6));
          prefs_reported = true;
        } else if (line.rfind("package ", 0) == 0) {
          reported_list = std::stoi(line.substr(8));
        } else {
          ADD_FAILURE() << "writer said: " << line;
        }
      }
      if (!WIFSIGNALED(status)) {
        FAIL() << "the writer ended by itself with status " << WEXITSTATUS(status);
      }
    }

    store_test::LogCapture log;
    engine::Storage storage(dir.database());
    ASSERT_TRUE(storage.moved_aside_to().empty()) << log.text();
    ASSERT_TRUE(storage.persistent()) << log.text();
    EXPECT_EQ(log.text(), "");

    std::string problem;
    const std::optional<int> prefs_round = crash_rounds::StoredRound(storage.prefs(), problem);
    ASSERT_TRUE(prefs_round.has_value()) << "torn preferences: " << problem;
    EXPECT_TRUE(*prefs_round == reported_prefs || *prefs_round == reported_prefs + 1)
        << "stored round " << *prefs_round << ", last reported " << reported_prefs;

    const std::optional<int> list_round = crash_rounds::StoredListRound(storage.save_package());
    ASSERT_TRUE(list_round.has_value()) << "the stored list belongs to no round";
    // The list Save that may have been in flight is the one of the last reported preferences.
    EXPECT_TRUE(*list_round == reported_list || (prefs_reported && *list_round == reported_prefs))
        << "stored list of round " << *list_round << ", last reported " << reported_list
        << ", last reported preferences " << reported_prefs;
    // Each round saves the preferences first, then the list; a restart resumes from the
    // preferences' round, so the list can lag by more than one round but never lead.
    EXPECT_LE(*list_round, *prefs_round);

    stored_prefs = *prefs_round;
    stored_list = *list_round;
  }

  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
  EXPECT_GT(reports, 0) << "no Save ever completed, so no kill landed among the writes";
}

}  // namespace
