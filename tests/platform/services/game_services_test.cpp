/*
 * Runs the game services plugin through sign-in, scores, achievements, events and its own screens.
 * Calls return at once and their callbacks come during a later harness step, so the fixture's
 * helpers step once and hand back what was heard. Outcomes are scripted ahead of the call they
 * should affect, and the network is switched through the harness. Accepted data goes into a
 * profile in the data folder, which a second harness on that folder reads back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

using SignIn = GameServices::SignInOutcome;

// Both helpers return an optional, so a test can tell a refusal from no answer: an empty value
// means the callback did not run within the step.
class GameServicesTest : public ::testing::Test {
 protected:
  testing::Harness h;
  GameServices& plugin() { return h.services().game_services(); }

  std::optional<SignInStatus> SignIn() {
    std::optional<SignInStatus> heard;
    // Configuring and activating come before authenticating; without them the answer is an
    // internal error.
    plugin().InitializeInstance({.saved_games_enabled = true});
    plugin().Activate();
    plugin().Authenticate(SignInInteractivity::kCanPromptAlways,
                          [&](SignInStatus status) { heard = status; });
    h.step();
    return heard;
  }

  // False means the report was refused or failed, and empty means that nothing was heard.
  std::optional<bool> Report(int64_t score, const std::string& board) {
    std::optional<bool> heard;
    plugin().ReportScore(score, board, [&](bool reported) { heard = reported; });
    h.step();
    return heard;
  }
};

// Walks through each way a sign-in can end. The offline case is scripted to succeed, so its
// failure comes from the network alone.
TEST_F(GameServicesTest, SignInOutcomes) {
  struct Case {
    const char* name;
    SignIn::Kind script;
    bool online;
    std::optional<SignInStatus> heard;
  };
  const Case cases[] = {
      {"success", SignIn::Kind::kSuccess, true, SignInStatus::kSuccess},
      {"cancel", SignIn::Kind::kCanceled, true, SignInStatus::kCanceled},
      {"failure", SignIn::Kind::kFailed, true, SignInStatus::kInternalError},
      {"offline", SignIn::Kind::kSuccess, false, SignInStatus::kInternalError},
      {"never", SignIn::Kind::kNever, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one plugin, so the success of the first must not carry over into the next.
    plugin().SignOut();
    h.set_reachability(c.online ? NetworkReachability::kViaLocalAreaNetwork
                                : NetworkReachability::kNotReachable);
    plugin().sign_in_script().Then({c.script});
    EXPECT_EQ(SignIn(), c.heard);
    // An empty result compares unequal to kSuccess, so the case without an answer must also leave
    // the user signed out.
    EXPECT_EQ(plugin().local_user().authenticated, c.heard == SignInStatus::kSuccess);
  }
}

// Skips the fixture's SignIn on purpose, since that would configure the plugin. The caller still
// gets an answer.
TEST_F(GameServicesTest, SignInNeedsTheConfiguredPlugin) {
  std::optional<SignInStatus> heard;
  plugin().Authenticate(SignInInteractivity::kCanPromptAlways, [&](SignInStatus s) { heard = s; });
  h.step();
  EXPECT_EQ(heard, SignInStatus::kInternalError);
}

TEST_F(GameServicesTest, ReportsNeedASignedInActivePluginAndKeepTheBest) {
  EXPECT_EQ(Report(500, "board"), false);
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  EXPECT_EQ(Report(500, "board"), true);
  // A lower score is accepted as a report, but the stored best stays 500.
  EXPECT_EQ(Report(300, "board"), true);
  EXPECT_EQ(plugin().profile().best_scores().at("board").value, 500);
  plugin().report_script().Then({GameServices::ReportOutcome::Kind::kFailure});
  EXPECT_EQ(Report(900, "board"), false);
  plugin().report_script().Then({GameServices::ReportOutcome::Kind::kNever});
  // The callback stays silent here, unlike the plain false of the failed report above.
  EXPECT_EQ(Report(900, "board"), std::nullopt);
  h.set_reachability(NetworkReachability::kNotReachable);
  EXPECT_EQ(Report(900, "board"), false);
  // None of the three reports of 900 got through (failed, unanswered, offline), so 500 still
  // stands.
  EXPECT_EQ(plugin().profile().best_scores().at("board").value, 500);
}

TEST_F(GameServicesTest, TheLeaderboardScreenListsTheStoredScores) {
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  Report(1234567, "leaderboard_bankroll_ranking");
  Report(7, "leaderboard_level_ranking");
  plugin().ShowLeaderboardUI();
  ASSERT_NE(plugin().open_screen(), nullptr);
  const std::string body = h.text("LeaderboardScreen/Panel/Body");
  // The board's id is shown with spaces for underscores, and the score with its digits grouped:
  // 1234567 becomes 1,234,567.
  EXPECT_NE(body.find("bankroll ranking\n   1.  Player   1,234,567"), std::string::npos) << body;
  EXPECT_NE(body.find("level ranking\n   1.  Player   7"), std::string::npos) << body;
  ASSERT_TRUE(h.click("LeaderboardScreen/Panel/Close"));
  // The click only takes effect on the screen pointer after a step.
  h.step();
  EXPECT_EQ(plugin().open_screen(), nullptr);
}

TEST_F(GameServicesTest, TheAchievementsScreenListsThemOnceSignedIn) {
  // The screen opens for a signed-out user too, with a hint in place of the list.
  plugin().ShowAchievementsUI();
  EXPECT_EQ(h.text("AchievementsScreen/Panel/Body"), "Sign in to see the achievements.");
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  plugin().ShowAchievementsUI();
  EXPECT_EQ(h.text("AchievementsScreen/Panel/Body"), "No achievements yet.");
  plugin().ReportProgress("first-win", 100.0, {});
  plugin().IncrementAchievement("hands", 4, {});
  // Shown again without closing, the screen has to pick up the new progress. At 100 percent an
  // achievement reads unlocked, while a stepped one shows its count.
  plugin().ShowAchievementsUI();
  EXPECT_EQ(h.text("AchievementsScreen/Panel/Body"), "first-win   unlocked\nhands   4 steps\n");
}

TEST_F(GameServicesTest, ScoresAchievementsAndEventsOutliveTheRun) {
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  Report(42, "board");
  plugin().ReportProgress("first-win", 100.0, {});
  plugin().IncrementAchievement("hands", 3, {});
  plugin().Events().IncrementEvent("deal", 2);
  h.step();

  // The first harness is still alive here, so the data must have reached the disk during play and
  // not at shutdown.
  testing::Harness next({.data_dir = h.data_dir()});
  const GameServicesProfile& profile = next.services().game_services().profile();
  EXPECT_EQ(profile.best_scores().at("board").value, 42);
  EXPECT_EQ(profile.achievements().at("first-win").percent, 100.0);
  EXPECT_EQ(profile.achievements().at("hands").steps, 3);
  EXPECT_EQ(profile.events().at("deal"), 2u);
}

TEST_F(GameServicesTest, AProfileThatDoesNotReadIsMovedAsideAndPlayGoesOn) {
  const auto folder = h.data_dir() / "game_services";
  std::filesystem::create_directories(folder);
  // Written before the second harness starts, because the profile is read for that run.
  ASSERT_TRUE(WriteFileAtomically(folder / "profile.json", "{not json"));
  testing::Harness next({.data_dir = h.data_dir()});
  EXPECT_TRUE(next.services().game_services().profile().best_scores().empty());
  // The unreadable file is kept under a new name, so its content is not lost when a fresh profile
  // is saved.
  EXPECT_TRUE(std::filesystem::exists(folder / "profile.json.corrupt"));
  EXPECT_NE(next.log_text().find("could not be read"), std::string::npos);
}

// Tells apart a valid answer without scores and an invalid answer.
TEST_F(GameServicesTest, CustomScoreLoadsFilterByTimeSpan) {
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  Report(10, "board");
  // Two days on, the score of 10 is too old for the daily span but still within the weekly one.
  h.clock().AdvanceSeconds(2 * 86400.0);
  std::vector<LeaderboardScoreData> heard;
  for (LeaderboardTimeSpan span : {LeaderboardTimeSpan::kDaily, LeaderboardTimeSpan::kWeekly}) {
    plugin().LoadScores("board", LeaderboardStart::kTopScores, 10, LeaderboardCollection::kPublic,
                        span, [&](const LeaderboardScoreData& data) { heard.push_back(data); });
  }
  // Asks for zero rows, which makes the request itself invalid.
  plugin().LoadScores("board", LeaderboardStart::kTopScores, 0, LeaderboardCollection::kPublic,
                      LeaderboardTimeSpan::kAllTime,
                      [&](const LeaderboardScoreData& data) { heard.push_back(data); });
  h.step();
  // Answers are expected in the order of the requests: daily, weekly, then the one for zero rows.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_TRUE(heard[0].valid());
  EXPECT_TRUE(heard[0].scores.empty());
  ASSERT_EQ(heard[1].scores.size(), 1u);
  EXPECT_EQ(heard[1].scores[0].value, 10);
  EXPECT_FALSE(heard[2].valid());
}

TEST_F(GameServicesTest, EventsCountAndFetch) {
  std::optional<ResponseStatus> before;
  plugin().Events().FetchAllEvents(
      DataSource::kReadCacheOrNetwork,
      [&](ResponseStatus s, const std::vector<GameEvent>&) { before = s; });
  h.step();
  // Fetching before sign-in is answered with a refusal, not with silence.
  EXPECT_EQ(before, ResponseStatus::kNotAuthorized);
  ASSERT_EQ(SignIn(), SignInStatus::kSuccess);
  plugin().Events().IncrementEvent("deal", 2);
  plugin().Events().IncrementEvent("deal", 3);
  std::optional<GameEvent> one;
  plugin().Events().FetchEvent(DataSource::kReadCacheOrNetwork, "deal",
                               [&](ResponseStatus, const GameEvent& event) { one = event; });
  h.step();
  ASSERT_TRUE(one.has_value());
  // The two increments add up: 2 + 3 = 5.
  EXPECT_EQ(one->current_count, 5u);
  h.set_reachability(NetworkReachability::kNotReachable);
  std::optional<ResponseStatus> offline;
  // Insisting on the network rules out the cached count, so being offline ends in a timeout.
  plugin().Events().FetchEvent(DataSource::kReadNetworkOnly, "deal",
                               [&](ResponseStatus s, const GameEvent&) { offline = s; });
  h.step();
  EXPECT_EQ(offline, ResponseStatus::kTimeout);
}

}  // namespace
}  // namespace engine::services
