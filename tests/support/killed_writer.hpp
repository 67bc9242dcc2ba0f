// Crash tests of files written atomically: a forked child writes round after round and reports
// each finished one on a pipe; the test kills it with SIGKILL at a random moment and then reads
// what the child left. Header-only, shared by the saved-game and player-file tests.
#pragma once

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
#include <functional>
#include <random>
#include <string>

namespace kill_test {

// The child's work: set up, then write rounds first, first + 1, ... for ever, calling `report`
// after each round is written.
using Writer = std::function<void(int first, const std::function<void(int round)>& report)>;

// Forks a child that runs `writer`, and kills it after `delay`, or at its first report when
// `at_first_report`. Returns the last round reported (first - 1 when none was), or -1 when the
// child ended by itself.
inline int WriteUntilKilled(int first, std::chrono::milliseconds delay, const Writer& writer,
                            bool at_first_report = false) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    const int out = fds[1];
    writer(first, [out](int round) {
      const std::string line = std::to_string(round) + "\n";
      if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(3);
    });
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    close(fds[0]);
    return -1;
  }
  std::string reports;
  auto read_some = [&] {
    char chunk[4096];
    const ssize_t n = read(fds[0], chunk, sizeof chunk);
    if (n > 0)
      reports.append(chunk, static_cast<size_t>(n));
    return n > 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + delay;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      break;
    pollfd fd{fds[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) > 0 && !read_some())
      break;
    if (at_first_report && reports.find('\n') != std::string::npos)
      break;
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (read_some()) {
  }
  close(fds[0]);
  if (!WIFSIGNALED(status))
    return -1;
  // Complete lines only: a line without its newline was never fully reported.
  int last = first - 1;
  size_t start = 0;
  for (size_t end; (end = reports.find('\n', start)) != std::string::npos; start = end + 1)
    last = std::stoi(reports.substr(start, end - start));
  return last;
}

// Kills `writer` `kills` times at seeded random moments. After each kill `read_round` says
// which whole round the file holds (0: no file yet, -1: a torn file), which must be the last
// reported round or the one in flight; the next writer goes on from there.
inline void KillRepeatedly(int kills, unsigned seed, const Writer& writer,
                           const std::function<int()>& read_round) {
  // Kills land while the writer starts and while it writes, however fast it starts here (a
  // sanitized build on a busy machine needs far longer than a plain one): the first writer
  // runs to its first report and tells how long that takes.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_GE(WriteUntilKilled(1, std::chrono::seconds(10), writer, true), 0);
  const int startup = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count());
  int stored = read_round();
  ASSERT_GE(stored, 0) << "a torn file";
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(std::max(1, startup / 2), startup + 25);
  SCOPED_TRACE("seed " + std::to_string(seed) + ", start-up " + std::to_string(startup) + " ms");
  int written = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int reported =
        WriteUntilKilled(stored + 1, std::chrono::milliseconds(delay_ms(random)), writer);
    ASSERT_GE(reported, 0) << "the writer ended by itself";
    written += reported - stored;
    const int round = read_round();
    ASSERT_GE(round, 0) << "a torn file";
    if (round == 0) {
      ASSERT_EQ(stored, 0) << "the file is gone";
      ASSERT_EQ(reported, 0) << "a reported write left no file";
      continue;
    }
    EXPECT_TRUE(round == reported || round == reported + 1)
        << "holds round " << round << ", last reported " << reported;
    stored = round;
  }
  EXPECT_GT(written, 0) << "no write ever finished, so no kill landed among them";
}

}  // namespace kill_test
