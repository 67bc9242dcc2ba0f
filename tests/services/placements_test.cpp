#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "scenes/menu/MenuServices.hpp"
#include "services/InterstitialAds.hpp"
#include "services/InterstitialAds1.hpp"
#include "services/LobbyAdsReward.hpp"
#include "services/RewardedAds.hpp"
#include "services/RewardedAds1.hpp"
#include "services/ServiceSettings.hpp"
#include "services_fixture.hpp"

namespace velmora::services_test {
namespace {

using Show = gs::PlacementAds::ShowOutcome;
using State = gs::ShowCompletionState;

// Adds a scene holding only the menu's services to the table fixture, so a test can pick
// `OpenMenu` or `Open`. Registering in SetUp loads nothing; the SDK starts only once a scene is
// opened.
class PlacementsTest : public TableAdsTest {
 protected:
  void SetUp() override {
    h.engine().RegisterScene("MenuServicesTest", 40,
                             [](engine::Engine& engine) { BuildMenuServices(engine); });
  }
  void OpenMenu() {
    ASSERT_TRUE(h.load_scene("MenuServicesTest"));
    // The SDK start and the loads that follow it are answered over later frames, so the requests
    // are complete only after some steps.
    h.step(3);
  }
  bool Logged(const std::string& line) { return h.log_text().find(line) != std::string::npos; }
};

TEST_F(PlacementsTest, TheInitializerStartsTheSdkOnceAndThenLoadsTheLobbysPlacements) {
  OpenMenu();
  // The order matters as much as the count: both loads come after Initialize.
  EXPECT_EQ(placement_ads().requests().Calls(),
            (std::vector<std::string>{"Initialize", "Load", "Load"}));
  EXPECT_EQ(placement_ads().game_id(), settings::kAndroidGameId);
  EXPECT_TRUE(placement_ads().test_mode());
  EXPECT_EQ(placement_ads().requests().Subjects("Load"),
            (std::vector<std::string>{settings::kRewardedPlacementAndroid,
                                      settings::kInterstitialPlacementAndroid}));
  EXPECT_TRUE(Logged("Ad Loaded: " + std::string(settings::kRewardedPlacementAndroid)));

  OpenMenu();  // a later scene's initializer finds the SDK started
  EXPECT_EQ(placement_ads().requests().Count("Initialize"), 1);
  // Still the two loads of the first visit: opening the menu again requests no placement a second
  // time.
  EXPECT_EQ(placement_ads().requests().Count("Load"), 2);
}

TEST_F(PlacementsTest, AFailedStartIsLoggedAndLoadsNothing) {
  // Set before the menu opens, because the start is attempted while the scene comes up.
  h.set_reachability(engine::NetworkReachability::kNotReachable);
  OpenMenu();
  EXPECT_TRUE(Logged("initialization failed: INTERNAL_ERROR - No network connection"));
  EXPECT_EQ(placement_ads().requests().Count("Load"), 0);
}

TEST_F(PlacementsTest, AnUnsupportedPlatformStartsNothing) {
  placement_ads().set_supported(false);
  OpenMenu();
  EXPECT_EQ(placement_ads().requests().Count("Initialize"), 0);
}

// The platform changes one id out of three: the rewarded placement and the game id keep their
// Android values on an iPhone too.
TEST_F(PlacementsTest, OnAnIPhoneOnlyTheInterstitialsTakeTheirIosIds) {
  h.set_platform(engine::RuntimePlatform::kIPhone);
  OpenMenu();
  EXPECT_EQ(InterstitialAds::Instance->_adUnitId, settings::kInterstitialPlacementIos);
  EXPECT_EQ(RewardedAds::Instance->_adUnitId, settings::kRewardedPlacementAndroid);
  EXPECT_EQ(placement_ads().game_id(), settings::kAndroidGameId);
}

TEST_F(PlacementsTest, TheLobbysRewardedPlacementPaysTheLobby) {
  OpenMenu();
  auto* lobby = h.engine().CreateObject("Lobby")->AddComponent<StandInLobby>();
  RewardedAds::Instance->ShowAd();
  WatchToTheEnd();
  Close();
  h.step();
  EXPECT_EQ(lobby->paid, 1);
}

TEST_F(PlacementsTest, AShowWatchedToItsEndReloadsThenPaysTheTable) {
  Open(1000);
  // The baseline for the count of 4 below: three loads on opening, then one reload after the show.
  ASSERT_EQ(placement_ads().requests().Count("Load"), 3);  // the table's three placements
  ASSERT_TRUE(h.click("Canvas/AdStrip/FreeChips"));
  h.step();
  WatchToTheEnd();
  Close();
  h.step();
  // The reward is 700 chips, 1000 + 700 = 1700, and the label shows the same sum with its
  // thousands separator.
  EXPECT_EQ(game().myMoney, 1700);
  EXPECT_EQ(h.text("myMoneyText"), "1,700");
  EXPECT_EQ(placement_ads().requests().Subjects("Load").back(),
            settings::kTableChipsPlacementAndroid);
  EXPECT_EQ(placement_ads().requests().Count("Load"), 4);
}

TEST_F(PlacementsTest, ShowsThatDoNotCompleteTheirOwnPlacementPayNothingAndLoadNothing) {
  Open(1000);
  // The third outcome is a completed show that names another placement. Completion alone does not
  // pay; the id must match the component's own as well.
  for (const Show& outcome : {Show::Ended(State::kSkipped), Show::Ended(State::kUnknown),
                              Show::Ended(State::kCompleted, "someone-else")}) {
    placement_ads().show_script().Then(outcome);
    RewardedAds1::Instance->ShowAd();
    h.step(2);
  }
  EXPECT_EQ(game().myMoney, 1000);
  // Only the three loads from opening the table, so none of the three shows triggered a reload.
  EXPECT_EQ(placement_ads().requests().Count("Load"), 3);
}

TEST_F(PlacementsTest, ARewardedShowClosedEarlyPaysNothing) {
  Open(1000);
  ASSERT_TRUE(h.click("Canvas/AdStrip/FreeChips"));
  // One second is short of the full countdown, so the screen is closed before the show counts as
  // watched.
  h.advance(1.0);
  Close();
  h.step(2);
  EXPECT_EQ(game().myMoney, 1000);
}

TEST_F(PlacementsTest, TheLevelRewardPlacementClaimsTheDoubledReward) {
  // Level 1's reward of 10, passed on an earlier visit and not yet claimed.
  h.prefs().SetInt(keys::kLevel, 2);
  // Level 1 has to be listed as achieved for a reward to be waiting; the level preference of 2
  // says the player has already moved past it.
  h.save_package().Save(keys::kAchievedLevels, std::vector<std::string>{"1"});
  Open();
  // Switched off first, so finding it active afterwards proves that the claim turned it on.
  h.find("particle")->SetActive(false);
  placement_ads().show_script().Then(Show::Ended(State::kCompleted));
  ASSERT_TRUE(h.click("Canvas/AdStrip/LevelRewardAd"));
  h.step(2);
  EXPECT_TRUE(h.is_active("particle"));
  // Open's default balance of 1000 plus twice the level's reward of 10.
  EXPECT_EQ(game().myMoney, 1000 + 20);
}

TEST_F(PlacementsTest, AnInterstitialReloadsAfterEveryShowHoweverItEnded) {
  Open();
  // A skipped show is the telling case: the rewarded placements do not reload after one, while the
  // interstitial does.
  placement_ads().show_script().Then(Show::Ended(State::kSkipped));
  ASSERT_TRUE(h.click("Canvas/AdStrip/WatchAd"));
  h.step(2);
  const std::string id = settings::kTableInterstitialPlacementAndroid;
  EXPECT_TRUE(Logged("Showing Ad: " + id));
  EXPECT_TRUE(Logged("보상지급"));
  EXPECT_EQ(placement_ads().requests().Subjects("Load").back(), id);
}

TEST_F(PlacementsTest, FailuresAreLoggedInTheirForms) {
  Open();
  // One failure is queued for each of the two LoadAd calls below. They are queued after Open, so
  // the table's own loads do not use them up, and they are identical, so it does not matter which
  // call takes which.
  placement_ads().load_script().Then(
      {gs::PlacementAds::LoadOutcome::Kind::kFailed, gs::PlacementLoadError::kNoFill, "none left"});
  placement_ads().load_script().Then(
      {gs::PlacementAds::LoadOutcome::Kind::kFailed, gs::PlacementLoadError::kNoFill, "none left"});
  RewardedAds1::Instance->LoadAd();
  InterstitialAds1::Instance->LoadAd();
  placement_ads().show_script().Then(
      Show::Failed(gs::PlacementShowError::kVideoPlayerError, "broken"));
  RewardedAds1::Instance->ShowAd();
  h.step(2);
  const std::string chips = settings::kTableChipsPlacementAndroid;
  const std::string interstitial = settings::kTableInterstitialPlacementAndroid;
  // The two components word a load failure differently: the rewarded one puts a colon after the
  // id, the interstitial one puts it before the id and a dash after.
  EXPECT_TRUE(Logged("Error loading Ad Unit " + chips + ": NO_FILL - none left"));
  EXPECT_TRUE(Logged("Error loading Ad Unit: " + interstitial + " - NO_FILL - none left"));
  EXPECT_TRUE(Logged("Error showing Ad Unit " + chips + ": VIDEO_PLAYER_ERROR - broken"));
}

}  // namespace
}  // namespace velmora::services_test
