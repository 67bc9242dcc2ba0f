/*
 * Exercises the game services binder for sign-in, cloud saves, leaderboards, achievements and
 * events, then the swapping of the shared binder and its behaviour across harnesses and without
 * services. Answers come on later frames, so the fixture's helpers make a call, step the harness
 * and hand back what the callback received. Cloud and leaderboard calls need a Login first, and a
 * scripted outcome must be queued before the call it is meant for. The last tests skip the fixture
 * because they decide themselves whether and when a harness exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../shared/log_capture.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/GameServicesBinder.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

namespace gs = engine::services;
using SignIn = gs::GameServices::SignInOutcome;

class BinderTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  gs::GameServices& plugin() { return h.services().game_services(); }
  GameServicesBinder& binder() { return GameServicesBinder::Inst(); }

  void Login() {
    binder().Login();
    h.step();
  }

  // Returns what the callback was told, or nullopt if it never ran. The callback writes to a local
  // by reference, so its answer has to come within the two steps.
  std::optional<bool> Save(const std::string& name, const std::string& text) {
    std::optional<bool> saved;
    binder().SaveCloud(name, text, [&](bool ok) { saved = ok; });
    h.step(2);
    return saved;
  }

  // The outer optional tells whether the callback ran, the inner one whether it brought text: a
  // failed open gives nullopt, a failed read gives {false, nullopt}.
  std::optional<std::pair<bool, std::optional<std::string>>> Load(const std::string& name) {
    std::optional<std::pair<bool, std::optional<std::string>>> loaded;
    binder().LoadCloud(
        name, [&](bool ok, const std::optional<std::string>& text) { loaded.emplace(ok, text); });
    h.step(2);
    return loaded;
  }
};

TEST_F(BinderTest, EverySignInAttemptIsRecordedWhateverItsOutcome) {
  for (SignIn::Kind outcome :
       {SignIn::Kind::kCanceled, SignIn::Kind::kFailed, SignIn::Kind::kSuccess}) {
    // Cleared on each round, as is the log, so that a record left by the previous outcome cannot
    // pass for this one's.
    h.prefs().DeleteKey(keys::kGpgsLogin);
    h.clear_log();
    plugin().sign_in_script().Then({outcome});
    std::optional<bool> signed_in;
    binder().Login([&](bool ok, const gs::LocalUser& user) {
      signed_in = ok;
      EXPECT_EQ(user.authenticated, ok);
    });
    h.step();
    // An unset optional equals neither true nor false, so this also proves that the callback ran.
    EXPECT_EQ(signed_in, outcome == SignIn::Kind::kSuccess);
    EXPECT_EQ(h.prefs().GetInt(keys::kGpgsLogin, 0), 1);
    EXPECT_NE(h.log_text().find("로그인1"), std::string::npos);
  }
}

TEST_F(BinderTest, EachLoginConfiguresThePluginAndAsksAgain) {
  Login();
  Login();
  const gs::RequestLog& requests = plugin().requests();
  // The second Login repeats both requests even though the first one already signed the player in.
  EXPECT_EQ(requests.Count("InitializeInstance"), 2);
  EXPECT_EQ(requests.Count("Authenticate"), 2);
  EXPECT_EQ(requests.Subjects("InitializeInstance").front(), "saved games");
  EXPECT_TRUE(plugin().debug_log_enabled());
  EXPECT_TRUE(plugin().active());
}

TEST_F(BinderTest, CloudTextGoesRoundTripAsUtf8) {
  Login();
  // Characters outside ASCII take several bytes each in UTF-8 (♠ takes three), so a length counted
  // in characters would cut the text short. Every round saves under the same name, so a stale read
  // would show as well.
  for (const std::string text : {"{\"myMoney\":900}", "마지막 저장 ♠", ""}) {
    EXPECT_EQ(Save("PlayerData", text), true);
    const auto loaded = Load("PlayerData");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->first);
    EXPECT_EQ(loaded->second, text);
  }
}

TEST_F(BinderTest, AFailedOpenCallsNothingBack) {
  // Not signed in: the open fails.
  EXPECT_EQ(Save("PlayerData", "x"), std::nullopt);
  EXPECT_EQ(Load("PlayerData"), std::nullopt);
  Login();
  // Signed in this time, so the scripted timeout is what makes the open fail.
  plugin().SavedGame().open_script().Then(
      {gs::SavedGameClient::Answer::Kind::kFailure, gs::SavedGameRequestStatus::kTimeoutError});
  EXPECT_EQ(Save("PlayerData", "x"), std::nullopt);
  // Neither failed save may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(plugin().SavedGame().FileOf("PlayerData")));
}

TEST_F(BinderTest, AFailedReadArrivesWithoutTextAndAFailedCommitSaysSo) {
  Login();
  plugin().SavedGame().read_script().Then(
      {gs::SavedGameClient::Answer::Kind::kFailure, gs::SavedGameRequestStatus::kInternalError});
  const auto loaded = Load("PlayerData");
  // Unlike a failed open, a failed read does call back, with false and no text.
  ASSERT_TRUE(loaded.has_value());
  EXPECT_FALSE(loaded->first);
  EXPECT_EQ(loaded->second, std::nullopt);
  // Here the open succeeds and only the commit fails, so Save gets false rather than nullopt.
  plugin().SavedGame().commit_script().Then(
      {gs::SavedGameClient::Answer::Kind::kFailure, gs::SavedGameRequestStatus::kInternalError});
  EXPECT_EQ(Save("PlayerData", "x"), false);
}

TEST_F(BinderTest, LeaderboardReportsReachTheBoardOnceSignedIn) {
  // Sent before sign-in, this score must not reach the board.
  GameServicesBinder::Inst().ReportLeaderboard("leaderboard_bankroll_ranking", 5000);
  h.step();
  EXPECT_TRUE(plugin().profile().best_scores().empty());
  Login();
  std::optional<bool> reported;
  GameServicesBinder::Inst().ReportLeaderboard("leaderboard_bankroll_ranking", 5000,
                                               [&](bool ok) { reported = ok; });
  h.step();
  EXPECT_EQ(reported, true);
  EXPECT_EQ(plugin().profile().best_scores().at("leaderboard_bankroll_ranking").value, 5000);
  binder().ShowAllLeaderboardUI();
  // The screen groups digits, so 5000 is looked for as 5,000.
  EXPECT_NE(h.text("LeaderboardScreen/Panel/Body").find("5,000"), std::string::npos);
}

TEST_F(BinderTest, DeleteCloudSaysWhetherTheOpenWorked) {
  Login();
  // Gives the delete a real file to remove; without it the exists check below would prove nothing.
  Save("gone", "x");
  std::optional<bool> deleted;
  binder().DeleteCloud("gone", [&](bool ok) { deleted = ok; });
  h.step();
  EXPECT_EQ(deleted, true);
  EXPECT_FALSE(std::filesystem::exists(plugin().SavedGame().FileOf("gone")));
  plugin().SignOut();
  // deleted still holds true from the first call, so false can only come from this callback.
  // DeleteCloud reports a failed open, where SaveCloud and LoadCloud stay silent.
  binder().DeleteCloud("gone", [&](bool ok) { deleted = ok; });
  h.step();
  EXPECT_EQ(deleted, false);
}

TEST_F(BinderTest, AchievementsAndEventsGoThroughThePlugin) {
  Login();
  std::optional<bool> unlocked;
  binder().UnlockAchievement("first-win", [&](bool ok) { unlocked = ok; });
  binder().IncrementAchievement("hands", 2);
  binder().IncrementEvent("deal", 3);
  std::optional<gs::GameEvent> event;
  // Asked for in the same frame as the increment, and still expected to see its 3.
  binder().LoadEvent("deal", [&](bool ok, const gs::GameEvent& loaded) {
    EXPECT_TRUE(ok);
    event = loaded;
  });
  h.step();
  EXPECT_EQ(unlocked, true);
  EXPECT_EQ(plugin().profile().achievements().at("first-win").percent, 100.0);
  EXPECT_EQ(plugin().profile().achievements().at("hands").steps, 2);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->current_count, 3u);
}

// A binder of a test's own, standing in for the shared one.
class RecordingBinder : public GameServicesBinder {
 public:
  std::vector<std::string> reports;
  // Notes the call as "id score" without passing it on, and drops the callback, so a caller
  // waiting for an answer gets none.
  void ReportLeaderboard(const std::string& leaderboardId, int64_t score,
                         std::function<void(bool)>) override {
    reports.push_back(leaderboardId + " " + std::to_string(score));
  }
};

TEST(BinderReplacementTest, ATestsBinderStandsInWhileItLivesAndTheSharedOneComesBack) {
  GameServicesBinder& shared = GameServicesBinder::Inst();
  // Declared outside the inner block because it must outlive the replacement that refers to it,
  // and because its reports are read afterwards.
  RecordingBinder recording;
  {
    // Inst answers with the recording binder until this object is destroyed at the closing brace,
    // which brings the shared one back.
    GameServicesBinder::Replacement replacement(recording);
    EXPECT_EQ(&GameServicesBinder::Inst(), &recording);
    GameServicesBinder::Inst().ReportLeaderboard("board", 7);
  }
  EXPECT_EQ(recording.reports, std::vector<std::string>{"board 7"});
  EXPECT_EQ(&GameServicesBinder::Inst(), &shared);
}

TEST(BinderReplacementTest, NothingOfOneHarnessReachesTheNext) {
  {
    engine::testing::Harness first;
    GameServicesBinder::Inst().Login();
    first.step();
    // Leaves a signed-in player and a save behind, so a session carried over to the second harness
    // would let the load below call back.
    GameServicesBinder::Inst().SaveCloud("PlayerData", "first");
    first.step(2);
    EXPECT_TRUE(first.services().game_services().local_user().authenticated);
  }
  engine::testing::Harness second;
  EXPECT_FALSE(second.services().game_services().local_user().authenticated);
  std::optional<bool> loaded;
  GameServicesBinder::Inst().LoadCloud(
      "PlayerData", [&](bool ok, const std::optional<std::string>&) { loaded = ok; });
  second.step(2);
  EXPECT_EQ(loaded, std::nullopt);  // not signed in here: the open fails
}

TEST(BinderReplacementTest, WithoutServicesTheBinderSaysSoAndDoesNothing) {
  test_support::LogCapture log;
  const auto folder = std::filesystem::temp_directory_path() / "velmora-binder-no-services";
  // No harness is there to provide a data folder, so the test makes its own and removes it once
  // the engine's block has ended.
  std::filesystem::create_directories(folder);
  {
    engine::EngineOptions options;
    options.data_folder = folder;
    engine::Engine bare(std::move(options));  // a composition root that made no services
    GameServicesBinder::Inst().ReportLeaderboard("board", 1);
  }
  std::filesystem::remove_all(folder);
  EXPECT_NE(log.text().find("Game services are not available; ReportLeaderboard does nothing"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora
