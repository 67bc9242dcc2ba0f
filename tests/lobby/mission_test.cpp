// The mission ladder at the table: the rungs' counting rules, completion, the popup and its
// claim, and what survives leaving the table.
#include <algorithm>
#include <limits>

#include "progression_fixture.hpp"
#include "shared/format.hpp"

namespace velmora::progression_test {
namespace {

// Drives the mission ladder through real table play. A test writes a rung and count to the
// preference store, loads the table so that the ladder restores them, plays hands from a prepared
// shoe, and then compares the ladder's fields, the stored values, the labels and the balance. The
// store has to be written before OpenLive, since the ladder picks its rung up when the scene
// loads. Rungs are counted from 0 in the store and from 1 on screen.
void StoreRung(engine::testing::Harness& h, int rung, int count) {
  h.prefs().SetInt(keys::kMissionValue, rung);
  h.prefs().SetInt(keys::kMissionCount, count);
}

class MissionTest : public ProgressionTest {
 protected:
  bool PopupUp() { return Shown("MissionUiPopup"); }
  bool ClaimShown() { return Shown("MissionClaim"); }

  // Each next hand starts with the dealer's call for bets.
  int NextHandStarts() {
    // Counts the calls among the clips the harness has recorded, so a test can tell that a round
    // was started once and not twice.
    const auto clips = h.played_clips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "place your bets"));
  }
};

TEST_F(MissionTest, AFreshLadderShowsTheFirstRung) {
  OpenLive();
  EXPECT_EQ(h.text("missionBtnText"), "0/10");
  ASSERT_TRUE(h.click("MissionBtn"));
  h.advance(0.2);
  EXPECT_TRUE(PopupUp());
  EXPECT_EQ(h.text("Title"), "Mission1");
  EXPECT_EQ(h.text("count"), "0/10");
  // Rung 0 is shown as mission 1 of 12; the twelfth is the resting rung 11, which pays nothing.
  EXPECT_EQ(h.text("missioncountui"), "1/12");
  EXPECT_EQ(h.text("rewardValue"), "50 Chips");
  EXPECT_EQ(h.text("missionText"), "Bet 10 + Chips per \n Hand 10 times");
  EXPECT_TRUE(Shown("MissionOk"));
  EXPECT_FALSE(ClaimShown());
  ASSERT_TRUE(h.click("MissionOk"));
  h.advance(0.35);
  EXPECT_FALSE(PopupUp());
}

TEST_F(MissionTest, TheTenthHandOfTenCompletesTheFirstRungAndTheClaimPays50) {
  // Losing hands are enough because rung 0 looks at the stake alone. The chip is placed once; the
  // later hands use the rebet.
  Hands(0, std::vector<Cards>(10, kLose));
  OpenLive(0, 1000);
  Chip(0);
  for (int hand = 1; hand < 10; ++hand) {
    Play();
    BackToBetting();
  }
  EXPECT_EQ(ladder().missionCount, 9);
  EXPECT_FALSE(ladder().missioncomplete);
  // The tenth hand is played outside the loop because the popup now holds the table, and betting
  // does not reopen until the reward is claimed.
  Play();
  EXPECT_TRUE(ladder().missioncomplete);
  EXPECT_FALSE(Shown("ActionPanel"));
  ASSERT_TRUE(Until([&] { return PopupUp(); }, 3.0));
  EXPECT_TRUE(ClaimShown());
  EXPECT_FALSE(Shown("MissionOk"));
  EXPECT_EQ(h.text("missionBtnText"), "10/10");
  EXPECT_EQ(Stored(keys::kMissionCount), 10);

  const int32_t before = game().myMoney;
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, before + 50);
  EXPECT_TRUE(Played("claim"));
  EXPECT_EQ(h.text("rewardText"), "+50 Chips\n+0 XP");
  // The tap itself stores the next rung with a zero count, while the popup still shows the old
  // mission. The title and button text are checked only after the popup has closed.
  EXPECT_EQ(Stored(keys::kMissionValue), 1);
  EXPECT_EQ(Stored(keys::kMissionCount), 0);
  h.advance(0.4);
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(h.text("Title"), "Mission2");
  EXPECT_EQ(h.text("missionBtnText"), "0/8");
  // The balance changes at the tap but its label catches up later: it is right 2.5 seconds after
  // the tap (0.4 + 2.1), and the reward text is gone by 3.1 seconds.
  h.advance(2.1);
  EXPECT_EQ(h.text("myMoneyText"), FormatMoney(before + 50, ZeroText::kDigit));
  h.advance(0.6);
  EXPECT_EQ(h.text("rewardText"), "");
  BackToBetting();
}

// One hand played on one rung. The stake depends on stage and chip together: chip 2 makes 100 at
// stage 0 but 1000 at stage 1. The actions stay empty for a natural, which ends the hand without a
// player's decision.
struct CountCase {
  const char* name;
  int rung;
  int stage;
  int chip;  // the chip button that makes the stake
  Cards cards;
  std::vector<std::string> actions;
  bool counted;
};

class RungCounting : public MissionTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RungCounting, CountsOnlyTheHandsOfItsKind) {
  const CountCase& c = GetParam();
  // The count starts at 0, so after a single hand it reads 1 if the hand qualified and 0 if it did
  // not. The rung must stay the same in both cases.
  StoreRung(h, c.rung, 0);
  Hands(c.stage, {c.cards});
  OpenLive(c.stage, 100000);
  Chip(c.chip);
  Play(c.actions);
  EXPECT_EQ(ladder().missionCount, c.counted ? 1 : 0);
  EXPECT_EQ(ladder().missionValue, c.rung);
  EXPECT_FALSE(ladder().missionwin);  // cleared for the next hand
  EXPECT_FALSE(ladder().missionBlackjack);
}

// Cards is just a list of strings, so the same type serves for the actions.
const Cards kStay{"Stay"};
const Cards kDouble{"Double"};

// The cases sit on both sides of each condition. On rung 7 the stake is measured after doubling:
// 50 doubled to 100 counts, while an undoubled win of 500 does not. A natural that pushes is no
// win, so rung 2 ignores it, and the resting rung 11 ignores even a doubled win of a large stake.
INSTANTIATE_TEST_SUITE_P(
    Ladder, RungCounting,
    ::testing::Values(
        CountCase{"AnyHandOf10OnRung0", 0, 0, 0, kLose, kStay, true},
        CountCase{"AWinOnRung1", 1, 0, 0, kWin, kStay, true},
        CountCase{"ALossOnRung1", 1, 0, 0, kLose, kStay, false},
        CountCase{"ANaturalOnRung2", 2, 0, 0, kNatural, {}, true},
        CountCase{"ANaturalThatPushesOnRung2", 2, 0, 0, kNaturalPush, {}, false},
        CountCase{"AWinNotDoubledOnRung3", 3, 0, 0, kWin, kStay, false},
        CountCase{"ADoubledWinOnRung3", 3, 0, 0, kDoubledWin, kDouble, true},
        CountCase{"AStakeOf50OnRung4", 4, 0, 1, kLose, kStay, false},
        CountCase{"AStakeOf100OnRung4", 4, 0, 2, kLose, kStay, true},
        CountCase{"AWinOf50OnRung5", 5, 0, 1, kWin, kStay, false},
        CountCase{"ANaturalOf100OnRung6", 6, 0, 2, kNatural, {}, true},
        CountCase{"ADoubledWinOf50MakesAStakeOf100OnRung7", 7, 0, 1, kDoubledWin, kDouble, true},
        CountCase{"AWinOf500NotDoubledOnRung7", 7, 0, 4, kWin, kStay, false},
        CountCase{"AStakeOf500OnRung8", 8, 0, 4, kLose, kStay, false},
        CountCase{"AWinOf1000OnRung9", 9, 1, 2, kWin, kStay, true},
        CountCase{"ANaturalOf1000OnRung10", 10, 1, 2, kNatural, {}, true},
        CountCase{"ADoubledWinOnTheRestingRung", 11, 1, 2, kDoubledWin, kDouble, false}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// Starts at 9, so one hand of 100 completes the rung. The lost stake leaves 900 and the claim adds
// 500, giving 1,400. The label still reads 900 right after the tap, is on its way at 1.6 seconds
// and has arrived by 2.1, so code that needs the balance must read myMoney and not the label.
TEST_F(MissionTest, TheClaimOnRung4CountsTheBalanceUp) {
  StoreRung(h, 4, 9);
  Hands(0, {kLose});
  OpenLive(0, 1000);
  Chip(2);
  Play();
  ASSERT_TRUE(Until([&] { return PopupUp(); }, 3.0));
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, 900 + 500);
  EXPECT_EQ(ladder().missionValue, 5);
  EXPECT_EQ(ladder().missionCount, 0);
  EXPECT_EQ(h.text("rewardText"), "+500 Chips\n+0 XP");
  EXPECT_EQ(h.text("myMoneyText"), "900");
  h.advance(1.6);
  EXPECT_NE(h.text("myMoneyText"), "900");  // counting
  h.advance(0.5);
  EXPECT_EQ(h.text("myMoneyText"), "1,400");
}

TEST_F(MissionTest, TheLastPaidRungPaysAtOnceAndTheLadderRests) {
  // One more natural is enough here: the count goes from 1 to 2 and the rung completes.
  StoreRung(h, 10, 1);
  h.prefs().SetInt(keys::kLevel, 30);  // no level reward in between
  Hands(1, {kNatural, kDoubledWin});
  OpenLive(1, 100000);
  Chip(2);
  // The empty list matters, since the default would send a Stay to a hand that the natural has
  // already ended.
  Play({});
  ASSERT_TRUE(Until([&] { return PopupUp(); }, 3.0));
  const int32_t before = game().myMoney;
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, before + 15000);
  // No time passes between the tap and this check, so the label has jumped to the new balance
  // instead of counting up as on the lower rungs.
  EXPECT_EQ(h.text("myMoneyText"), FormatMoney(before + 15000, ZeroText::kDigit));
  EXPECT_EQ(ladder().missionValue, 11);
  h.advance(0.3);
  EXPECT_EQ(h.text("Title"), "Mission12");
  EXPECT_EQ(h.text("count"), "Complete");
  EXPECT_EQ(h.text("rewardValue"), "See you tomorrow.");
  EXPECT_EQ(h.text("missionText"), "Mission All Complete");
  EXPECT_EQ(h.text("missioncountui"), "12/12");
  EXPECT_EQ(h.text("missionBtnText"), "Complete");

  // The second hand is a doubled win at a high stake, which must leave the resting rung at 11 with
  // a count of 0 and open no new claim.
  BackToBetting();
  Play({"Double"});
  EXPECT_EQ(ladder().missionValue, 11);
  EXPECT_EQ(ladder().missionCount, 0);
  EXPECT_FALSE(ladder().missioncomplete);
  BackToBetting();
}

TEST_F(MissionTest, ARestoredRungFromSevenOnWaitsForOneMoreHand) {
  // Loading with a count of 10 neither completes the rung nor opens the popup. The lost hand of
  // 1000 then takes the count to 11 and completes it.
  StoreRung(h, 8, 10);
  Hands(1, {kLose});
  OpenLive(1, 100000);
  h.advance(0.5);
  EXPECT_FALSE(ladder().missioncomplete);
  EXPECT_FALSE(PopupUp());
  Chip(2);
  Play();
  EXPECT_EQ(ladder().missionCount, 11);
  EXPECT_TRUE(ladder().missioncomplete);
  ASSERT_TRUE(Until([&] { return PopupUp(); }, 3.0));
}

TEST_F(MissionTest, ARestoredRungBelowSevenReopensAtOnce) {
  // No hand is played: the restored count of 8 alone completes rung 5 during loading, which gives
  // the later tests a short way to an open claim.
  StoreRung(h, 5, 8);
  OpenLive(0, 1000);
  h.advance(0.2);
  EXPECT_TRUE(ladder().missioncomplete);
  EXPECT_TRUE(PopupUp());
  EXPECT_TRUE(ClaimShown());
  const int32_t before = game().myMoney;
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, before + 1000);
  BackToBetting();
}

// Mend: a mission reward stops at the largest balance.
TEST_F(MissionTest, AClaimStopsAtTheLargestBalance) {
  // The balance starts 100 below the limit and the reward is 1000, so a plain 32-bit addition
  // would overflow. The reward text still names the full 1000, although only 100 could be added.
  StoreRung(h, 5, 8);
  OpenLive(0, std::numeric_limits<int32_t>::max() - 100);
  h.advance(0.2);
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(h.text("rewardText"), "+1000 Chips\n+0 XP");
}

// Mend: a claim pays only while it is open; a second tap pays nothing and moves no rung.
TEST_F(MissionTest, ASecondTapPaysNothing) {
  StoreRung(h, 5, 8);
  OpenLive(0, 1000);
  h.advance(0.2);
  ASSERT_TRUE(h.click("MissionClaim"));
  // No frame runs between the two taps, so the second one reaches a popup that is still on screen.
  // One payment gives 2000; a second would give 3000 and move the ladder to rung 7.
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, 2000);
  EXPECT_EQ(ladder().missionValue, 6);
  BackToBetting();
  // Four seconds leave room for a second start of the round to show itself; a single call for bets
  // proves there was none.
  h.advance(4.0);
  EXPECT_EQ(NextHandStarts(), 1);
  EXPECT_EQ(Stored(keys::kMissionValue), 6);
}

// Mend: after the period's end cleared the claim, a tap on the claim left on the popup pays
// nothing and skips no rung; the popup closes and the table goes on.
TEST_F(MissionTest, AClaimAfterThePeriodEndedPaysNothingAndTheTableGoesOn) {
  StoreRung(h, 5, 8);
  OpenLive(0, 1000);
  h.advance(0.2);
  ASSERT_TRUE(ClaimShown());
  // The wall clock moves by a day only after the popup is open, and the 1.1 seconds of game time
  // let the running table notice it. The ladder then falls back to rung 0 while the old claim
  // button is still there.
  h.clock().AdvanceSeconds(24 * 3600);
  h.advance(1.1);
  EXPECT_EQ(ladder().missionValue, 0);
  EXPECT_FALSE(ladder().missioncomplete);
  ASSERT_TRUE(ClaimShown());  // the period's end leaves the buttons as they were
  ASSERT_TRUE(h.click("MissionClaim"));
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(ladder().missionValue, 0);
  EXPECT_EQ(h.text("rewardText"), "");
  h.advance(0.4);
  EXPECT_FALSE(PopupUp());
  BackToBetting();
}

TEST_F(MissionTest, TheMissionPopupComesBeforeTheLevelPopup) {
  StoreRung(h, 0, 9);
  // The hand that completes the mission also lifts the experience past a level, so both popups are
  // due together. The level popup must wait until the claim is finished, between 2.9 and 3.4
  // seconds after the tap, and betting stays closed meanwhile.
  h.prefs().SetInt(keys::kXp, 190);
  Hands(0, {kLose});
  OpenLive(0, 1000);
  Chip(0);
  Play();
  ASSERT_TRUE(Until([&] { return PopupUp(); }, 3.0));
  EXPECT_TRUE(levels().islevelup);
  EXPECT_FALSE(Shown("Levelpopup"));
  ASSERT_TRUE(h.click("MissionClaim"));
  h.advance(2.9);
  EXPECT_FALSE(Shown("Levelpopup"));
  ASSERT_TRUE(Until([&] { return Shown("Levelpopup"); }, 0.5));
  EXPECT_FALSE(Shown("BetPanel"));
}

TEST_F(MissionTest, ThePopupIsDrawnOverItsSiblings) {
  OpenLive();
  engine::GameObject* popup = h.find("MissionUiPopup");
  // Later siblings are drawn on top, so the popup has to be its parent's last child.
  EXPECT_EQ(popup->sibling_index(), popup->parent()->child_count() - 1);
}

TEST_F(MissionTest, TheButtonShakesOnlyForACompleteRung) {
  OpenLive();
  // The incomplete case goes first because the log accumulates: once a shake is logged, its
  // absence could no longer be checked.
  ladder().MissionCompleteAnimation();
  EXPECT_EQ(h.log_text().find("Mission button shake"), std::string::npos);
  ladder().missioncomplete = true;
  ladder().MissionCompleteAnimation();
  EXPECT_NE(h.log_text().find("Mission button shake"), std::string::npos);
}

// Needs no hand, so it uses a bare harness and calls the result check directly. Rung 40 lies
// beyond the last index, 11: loading logs it, the stored count of 3 stays as it is, and the reward
// is 0 instead of a read past the ladder's end.
TEST(MissionStoreTest, ARungOffTheLadderCountsNothing) {
  engine::testing::Harness h;
  StoreRung(h, 40, 3);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_NE(h.log_text().find("Mission rung 40 is not on the ladder"), std::string::npos);
  MissionManager::Instance->missionResultCheck();
  EXPECT_EQ(MissionManager::Instance->missionCount, 3);
  EXPECT_FALSE(MissionManager::Instance->missioncomplete);
  EXPECT_EQ(MissionManager::Instance->RungReward(40), 0);
}

}  // namespace
}  // namespace velmora::progression_test
