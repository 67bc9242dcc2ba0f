// The table's ad strip as a player meets it: "Level x2" is offered only while a level reward
// waits to be claimed, and doubles it; the plain ad names itself as one without a reward and,
// watched to its end, pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../lobby/progression_fixture.hpp"
#include "platform/services/platform_services.hpp"

namespace velmora::progression_test {
namespace {

namespace gs = engine::services;
using Show = gs::PlacementAds::ShowOutcome;
using State = gs::ShowCompletionState;

class AdStripTest : public ProgressionTest {
 protected:
  void StripUp() {
    ASSERT_TRUE(Until([&] { return Shown("AdStrip"); }, 5.0));
    h.step();
  }
  // The next ad the player opens is watched to its end.
  void NextAdWatched() {
    h.services().placement_ads().show_script().Then(Show::Ended(State::kCompleted));
  }
};

TEST_F(AdStripTest, LevelDoubleIsOfferedFromTheLevelUpUntilTheClaimAndDoublesTheReward) {
  Hands(0, {kLose, kLose});
  OpenLive(0, 1000);
  StripUp();
  EXPECT_FALSE(Shown("LevelRewardAd")) << "nothing waits to be doubled";
  EXPECT_FALSE(h.click("LevelRewardAd"));

  // A hand of 250 passes level 1; the player closes the reward popup without claiming.
  Chip(3);
  Play();
  LevelPopupUp();
  ASSERT_TRUE(h.click("LevelClose"));
  BackToBetting();
  StripUp();
  ASSERT_TRUE(Shown("LevelRewardAd")) << "a reward of 10 waits";
  EXPECT_TRUE(Shown("FreeChips"));
  EXPECT_TRUE(Shown("WatchAd"));

  const int32_t before = game().myMoney;
  NextAdWatched();
  ASSERT_TRUE(h.click("LevelRewardAd"));
  h.step(2);
  EXPECT_EQ(game().myMoney, before + 20);
  EXPECT_FALSE(levels().islevelclaim);
  EXPECT_FALSE(Shown("LevelRewardAd")) << "the reward is claimed";
  EXPECT_FALSE(h.click("LevelRewardAd"));
}

TEST_F(AdStripTest, ARewardLeftUnclaimedOnAnEarlierVisitIsOfferedFromTheFirstBetting) {
  h.prefs().SetInt(keys::kLevel, 2);
  h.save_package().Save(keys::kAchievedLevels, std::vector<std::string>{"1"});
  OpenLive(0, 1000);
  StripUp();
  EXPECT_TRUE(Shown("LevelRewardAd"));
}

TEST_F(AdStripTest, ClaimingInThePopupTakesTheLevelDoubleAway) {
  Hands(0, {kLose, kLose});
  OpenLive(0, 1000);
  Chip(3);
  Play();
  LevelPopupUp();
  ClaimLevel(10);
  BackToBetting();
  StripUp();
  EXPECT_FALSE(Shown("LevelRewardAd"));
}

TEST_F(AdStripTest, ThePlainAdSaysItPaysNothingAndPaysNothing) {
  OpenLive(0, 1000);
  StripUp();
  EXPECT_EQ(h.text("WatchAdCaption"), "No-reward ad");
  NextAdWatched();
  ASSERT_TRUE(h.click("WatchAd"));
  h.step(2);
  h.advance(1.0);
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(h.text("myMoneyText"), "1,000");
}

}  // namespace
}  // namespace velmora::progression_test
