// Levels at the table: the experience and reward tables, the check after every hand, the reward
// popup and its claims, the hint and the unlock notices, the gauge, and the stored state.
#include <limits>

#include "platform/engine/input.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/store/storage.hpp"
#include "progression_fixture.hpp"

namespace velmora::progression_test {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

std::vector<std::string> StoredLevels(engine::testing::Harness& h) {
  return h.save_package().Load(keys::kAchievedLevels, std::vector<std::string>{});
}

TEST_F(ProgressionTest, TheTablesAreWorkedInSinglePrecision) {
  OpenLive();
  const std::vector<int>& need = levels().LevelNxp;
  const std::vector<int>& pay = levels().RewardNlevel;
  ASSERT_EQ(need.size(), 100u);
  ASSERT_EQ(pay.size(), 100u);
  EXPECT_EQ(std::vector<int>(need.begin(), need.begin() + 5),
            (std::vector<int>{0, 200, 500, 1200, 2700}));
  EXPECT_EQ(std::vector<int>(pay.begin(), pay.begin() + 5), (std::vector<int>{0, 10, 25, 60, 135}));
  const struct {
    int level, requirement, reward;
  } figures[] = {{5, 6210, 310},
                 {6, 14283, 714},
                 {10, 399684, 19984},
                 {15, 25725014, 1286250},
                 {20, 1655750144, 82787507},
                 {21, kMaxInt, 107374182},
                 {99, kMaxInt, 107374182}};
  for (const auto& f : figures) {
    EXPECT_EQ(need[f.level], f.requirement) << "level " << f.level;
    EXPECT_EQ(pay[f.level], f.reward) << "level " << f.level;
  }
  for (int level = 21; level < 100; ++level)
    EXPECT_EQ(need[level], kMaxInt) << level;
}

TEST_F(ProgressionTest, AFirstHandOf200MakesLevel2AndAnnouncesMacao) {
  Hands(0, {kLose});
  OpenLive(0, 1000);
  EXPECT_EQ(h.text("levelText"), "1");
  Chip(2);
  Chip(2);
  Play();
  LevelPopupUp();
  EXPECT_EQ(levels().Level, 2);
  EXPECT_EQ(levels().xp, 0);
  EXPECT_EQ(levels().totalRewards, 10);
  EXPECT_TRUE(levels().islevelup);
  EXPECT_EQ(Stored(keys::kLevel), 2);
  EXPECT_EQ(Stored(keys::kXp), 0);
  EXPECT_EQ(Stored(keys::kIsLevel2), 1);
  {
    // On disk at once, together: a crash now loses neither the level nor its reward.
    engine::Storage disk(h.data_dir() / engine::Storage::kFileName);
    EXPECT_EQ(disk.prefs().GetInt(keys::kLevel), 2);
    EXPECT_EQ(disk.save_package().Load(keys::kAchievedLevels, std::vector<std::string>{}),
              std::vector<std::string>{"1"});
  }
  EXPECT_EQ(h.text("levelpopupText"), "2");
  EXPECT_EQ(h.text("rewardpopupText"), "10");
  EXPECT_EQ(h.text("levelText"), "2");
  EXPECT_TRUE(Shown("stageunlockspeech"));
  EXPECT_EQ(h.text("stageunlockspeechText"), "Macao Casino Unlock");
  EXPECT_TRUE(levels().isspeechon);
  EXPECT_FALSE(Shown("BetPanel"));  // the table waits for the claim

  ASSERT_TRUE(h.click("stageunlockspeech"));
  EXPECT_FALSE(Shown("stageunlockspeech"));
  EXPECT_FALSE(levels().isspeechon);
}

TEST_F(ProgressionTest, OneCheckPassesSeveralLevelsAndTheDoubleClaimPaysTwice) {
  Hands(1, {kLose});
  OpenLive(1, 10000);
  Chip(2);
  Chip(2);  // 2000: levels 1, 2 and 3 in one go
  Play();
  LevelPopupUp();
  EXPECT_EQ(levels().Level, 4);
  EXPECT_EQ(levels().xp, 100);
  EXPECT_EQ(levels().achievedLevels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(levels().totalRewards, 95);
  EXPECT_EQ(levels().rewardInChips, 60);
  EXPECT_EQ(h.text("rewardpopupText"), "95");
  EXPECT_EQ(Stored(keys::kIsLevel2, 0), 0);  // passed over, never stood on
  EXPECT_FALSE(Shown("stageunlockspeech"));
  EXPECT_EQ(StoredLevels(h), (std::vector<std::string>{"1", "2", "3"}));

  // The rewarded video's reward, as the ad manager hands it over.
  const int32_t before = game().myMoney;
  game()._AdsRewards2();
  EXPECT_EQ(game().myMoney, before + 190);
  EXPECT_TRUE(Played("claim"));
  EXPECT_FALSE(levels().islevelclaim);
  EXPECT_FALSE(levels().islevelup);
  EXPECT_TRUE(StoredLevels(h).empty());
  EXPECT_EQ(game().myMoney, 8190);  // 10,000 - 2,000 lost + 2 x 95
  h.advance(0.9);
  EXPECT_NE(h.text("myMoneyText"), "8,190");  // the count-up waits a second
  h.advance(1.2);
  EXPECT_EQ(h.text("myMoneyText"), "8,190");
  BackToBetting();
  EXPECT_FALSE(Shown("Levelpopup"));
}

TEST_F(ProgressionTest, TheClaimPaysOnceAndTheTableGoesOnThreeSecondsLater) {
  PassLevelOne();
  // A second check before the claim (as after a mission claim) counts each level once.
  game().RestartCheck();
  EXPECT_EQ(levels().totalRewards, 10);
  EXPECT_EQ(levels().xp, 50);

  ClaimLevel(10);
  EXPECT_EQ(game().myMoney, 760);
  EXPECT_TRUE(Played("claim"));
  EXPECT_TRUE(Shown("LevelParticle"));
  EXPECT_FALSE(Shown("Levelpopup"));
  h.advance(2.8);
  EXPECT_FALSE(Shown("BetPanel"));
  BackToBetting();
  EXPECT_FALSE(Shown("LevelParticle"));
  EXPECT_EQ(game().myMoney + game().bet, 760);  // the rebet is on the table

  // Nothing left to claim: a tap on a claim does nothing at all.
  const size_t clips = h.played_clips().size();
  levels().LevelClaim(0);
  levels().LevelClaim(1);
  EXPECT_EQ(game().myMoney, 760 - game().bet);
  EXPECT_EQ(h.played_clips().size(), clips);
}

TEST_F(ProgressionTest, TheDoubleButtonPaysTwiceOnceTheVideoIsWatched) {
  PassLevelOne();
  h.services().unit_ads().show_script().Then(engine::services::UnitAds::ShowOutcome::Watched());
  const int32_t before = game().myMoney;
  ASSERT_TRUE(h.click("LevelDouble"));
  h.step();
  h.advance(0.6);  // the reward comes half a second after the video is earned
  EXPECT_EQ(game().myMoney, before + 20);
  EXPECT_FALSE(levels().islevelclaim);
  EXPECT_FALSE(Shown("Levelpopup"));
}

TEST_F(ProgressionTest, TheHintShowsOnceHalfwayUntilAClaimRearmsIt) {
  h.prefs().SetInt(keys::kLevel, 3);
  h.prefs().SetInt(keys::kXp, 500);
  Hands(0, {kLose, kLose});
  OpenLive(0, 1000);
  Chip(2);  // 100: 600 of 1200
  Play();
  ASSERT_TRUE(Until([&] { return Shown("rewardAlertspeech"); }, 3.0));
  EXPECT_EQ(h.text("rewardAlertspeechText"), "NEXT REWARD : 60");
  EXPECT_FALSE(levels().rewardAlert);
  ASSERT_TRUE(h.click("rewardAlertspeech"));
  EXPECT_FALSE(Shown("rewardAlertspeech"));
  BackToBetting();
  Play();
  h.advance(1.0);
  EXPECT_FALSE(Shown("rewardAlertspeech"));
  EXPECT_EQ(levels().xp, 700);
}

TEST_F(ProgressionTest, TheGaugeIsTheShareOfTheRequirement) {
  h.prefs().SetInt(keys::kXp, 50);
  OpenLive();
  EXPECT_FLOAT_EQ(Gauge(), 0.25f);
  EXPECT_FLOAT_EQ(h.find("LevelGaugeFill")->GetComponent<engine::Image>()->fill_amount(), 0.25f);
}

// Mend: every look-up by level stays inside the tables, and a stored level outside them reads
// as the nearer end.
TEST(LevelStoreTest, LevelsOutsideTheTablesReadAsTheNearestEnd) {
  const struct { int stored, level; } cases[] = {{0, 1}, {-7, 1}, {250, 100}, {100, 100}};
  for (const auto& c : cases) {
    engine::testing::Harness fresh;
    fresh.prefs().SetInt(keys::kLevel, c.stored);
    ASSERT_TRUE(fresh.load_scene("GameTest"));
    fresh.step();
    EXPECT_EQ(levelManager::Instance->Level, c.level) << c.stored;
    EXPECT_EQ(fresh.text("levelText"), std::to_string(c.level));
    const bool logged =
        fresh.log_text().find("Stored level " + std::to_string(c.stored)) != std::string::npos;
    EXPECT_EQ(logged, c.stored != c.level) << c.stored;
  }
}

TEST_F(ProgressionTest, AtTheTopLevelNothingReadsPastTheTables) {
  h.prefs().SetInt(keys::kLevel, 100);
  h.prefs().SetInt(keys::kXp, kMaxInt - 10);
  OpenLive();
  levels().LevelCheck();
  EXPECT_EQ(levels().Level, 100);
  EXPECT_TRUE(levels().achievedLevels.empty());
  EXPECT_FALSE(Shown("rewardAlertspeech"));
  EXPECT_FLOAT_EQ(Gauge(), 1.0f);

  levels().GrantLevelRewards(100);
  EXPECT_EQ(levels().currentChips, 107374182);
  for (const int outside : {0, 101, -1}) {
    levels().GrantLevelRewards(outside);
    EXPECT_EQ(levels().currentChips, 107374182) << outside;
  }
  EXPECT_EQ(Stored(keys::kPlayerChips), 107374182);
}

// Mend: only level 0 needs nothing, and its gauge reads empty instead of dividing by zero.
TEST_F(ProgressionTest, ARequirementOfNothingShowsAnEmptyGauge) {
  h.prefs().SetInt(keys::kXp, 40);
  OpenLive();
  levels().Level = 0;
  levels().UpdateGauge();
  EXPECT_EQ(Gauge(), 0.0f);
}

// Mend: experience stops at the largest int, the developer key's too; the key only works in
// developer mode.
TEST_F(ProgressionTest, ExperienceSaturatesAndTheDeveloperKeyNeedsDeveloperMode) {
  h.prefs().SetInt(keys::kLevel, 100);
  h.prefs().SetInt(keys::kXp, kMaxInt - 10);
  OpenLive();
  h.press_key(engine::Key::kReturn);
  h.step(2);
  EXPECT_EQ(levels().xp, kMaxInt - 10);

  h.set_developer_mode(true);
  h.press_key(engine::Key::kReturn);
  h.step(2);
  EXPECT_EQ(levels().xp, kMaxInt);
  EXPECT_NE(h.log_text().find("현재 레벨: 100, 현재 경험치: 2147483647, 현재 칩: 0"),
            std::string::npos);
  levels().GainExperience(5000);
  EXPECT_EQ(levels().xp, kMaxInt);
}

TEST_F(ProgressionTest, TheDeveloperKeyAdds4999AndChecks) {
  h.set_developer_mode(true);
  OpenLive();
  h.press_key(engine::Key::kReturn);
  h.step(2);
  // 4999 passes levels 1 to 4 (4600 in all) and leaves 399 at level 5.
  EXPECT_EQ(levels().Level, 5);
  EXPECT_EQ(levels().xp, 4999 - 200 - 500 - 1200 - 2700);
  EXPECT_EQ(levels().totalRewards, 10 + 25 + 60 + 135);
  EXPECT_EQ(Stored(keys::kIsLevel5), 1);
  EXPECT_EQ(h.text("stageunlockspeechText"), "Vegas Casino Unlock");
}

// Mend: claims add with saturation.
TEST_F(ProgressionTest, AClaimStopsAtTheLargestBalance) {
  PassLevelOne(kMaxInt - 5);
  game().myMoney = kMaxInt - 5;
  ClaimLevel(10);
  EXPECT_EQ(game().myMoney, kMaxInt);
}

// Mend: closing the popup without a claim lets the table go on instead of leaving it waiting
// on a popup that is gone; the reward stays and the popup comes back after the next hand.
TEST_F(ProgressionTest, ClosingThePopupKeepsTheRewardForAfterTheNextHand) {
  PassLevelOne();
  ASSERT_TRUE(h.click("LevelClose"));
  h.advance(0.25);
  EXPECT_FALSE(Shown("Levelpopup"));
  BackToBetting();
  EXPECT_TRUE(levels().islevelclaim);
  EXPECT_EQ(levels().totalRewards, 10);

  Play();
  LevelPopupUp();
  EXPECT_EQ(h.text("rewardpopupText"), "10");
  ClaimLevel(10);
}

// Mend: rewards passed but not claimed survive leaving the table.
TEST_F(ProgressionTest, UnclaimedRewardsSurviveLeavingTheTable) {
  PassLevelOne();
  ASSERT_TRUE(h.click("BackBtn"));
  h.advance(0.6);

  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  game().DeckRamdom = 1;
  EXPECT_EQ(levels().Level, 2);
  EXPECT_EQ(levels().achievedLevels, (std::vector<int>{1}));
  EXPECT_EQ(levels().totalRewards, 10);
  EXPECT_TRUE(levels().islevelup);
  Chip(0);
  Play();
  LevelPopupUp();
  EXPECT_EQ(h.text("rewardpopupText"), "10");
  ClaimLevel(10);
  EXPECT_TRUE(StoredLevels(h).empty());
}

TEST(LevelStoreTest, AStoredListThatDoesNotFitTheLevelIsDropped) {
  const struct {
    std::vector<std::string> stored;
    std::vector<int> kept;
  } cases[] = {
      {{"1", "2", "3"}, {1, 2, 3}},
      {{"1", "x", "3"}, {1, 3}},
      {{"2", "2", "3"}, {2, 3}},         // a level is passed once
      {{"1", "4"}, {1}},                 // ahead of the stored level 4
      {{"0", "-1", "99999999999"}, {}},  // not levels at all
  };
  for (const auto& c : cases) {
    engine::testing::Harness fresh;
    fresh.prefs().SetInt(keys::kLevel, 4);
    fresh.save_package().Save(keys::kAchievedLevels, c.stored);
    ASSERT_TRUE(fresh.load_scene("GameTest"));
    fresh.step();
    EXPECT_EQ(levelManager::Instance->achievedLevels, c.kept) << ::testing::PrintToString(c.stored);
    EXPECT_EQ(levelManager::Instance->islevelclaim, !c.kept.empty());
  }
}

}  // namespace
}  // namespace velmora::progression_test
