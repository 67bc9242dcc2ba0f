/*
 * Exercises the analytics service through a headless harness: its dependency check and its event
 * log. The check works on another thread, and its answer waits for the next step of the harness,
 * so the tests call WaitForChecks first and step afterwards. Events go to a file of JSON lines in
 * the data folder, which a second harness can share to stand for a later run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/services/atomic_file.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

TEST(AnalyticsTest, TheCheckRunsOffTheMainThreadAndAnswersOnIt) {
  testing::Harness h;
  const std::thread::id main = std::this_thread::get_id();
  std::optional<DependencyStatus> heard;
  std::thread::id answered_on;
  h.services().analytics().check_script().Then({DependencyStatus::kUnavailableMissing});
  h.services().analytics().CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    heard = status;
    answered_on = std::this_thread::get_id();
  });
  // Waits for the background work to end, so the empty result below shows that the answer is held
  // for a step, not merely late.
  h.services().analytics().WaitForChecks();
  EXPECT_FALSE(heard.has_value());
  h.step();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(*heard, DependencyStatus::kUnavailableMissing);
  EXPECT_EQ(answered_on, main);
  EXPECT_EQ(ToString(*heard), "UnavailableMissing");
}

TEST(AnalyticsTest, ACheckScriptedNeverToEndNeverAnswers) {
  testing::Harness h;
  bool heard = false;
  // The second field makes the check one without an answer; WaitForChecks still has to return.
  h.services().analytics().check_script().Then({DependencyStatus::kAvailable, true});
  h.services().analytics().CheckAndFixDependenciesAsync([&](DependencyStatus) { heard = true; });
  h.services().analytics().WaitForChecks();
  h.step(2);
  EXPECT_FALSE(heard);
}

TEST(AnalyticsTest, EventsAreAppendedAsJsonLinesAcrossRuns) {
  testing::Harness first;
  first.services().analytics().LogEvent("Login");
  first.services().analytics().LogEvent("stage", "macao", 2);
  {
    // Shares the first harness's folder, so both append to one file. Its events() counts only its
    // own single event, while the file ends up with three.
    testing::Harness second({.data_dir = first.data_dir()});
    second.services().analytics().LogEvent("singapore");
    EXPECT_EQ(second.services().analytics().events().size(), 1u);
  }
  const std::optional<std::string> text = ReadWholeFile(first.services().analytics().events_file());
  ASSERT_TRUE(text.has_value());
  std::istringstream lines(*text);
  std::vector<nlohmann::json> events;
  // Each line must parse by itself; nlohmann's parse throws on a torn one, which fails the test.
  for (std::string line; std::getline(lines, line);)
    events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "Login");
  EXPECT_TRUE(events[0]["params"].empty());
  EXPECT_EQ(events[1]["event"], "stage");
  EXPECT_EQ(events[1]["params"]["macao"], 2);
  EXPECT_EQ(events[1]["utc_ticks"], testing::kDefaultStartTicks);
  EXPECT_EQ(events[2]["event"], "singapore");
}

}  // namespace
}  // namespace engine::services
