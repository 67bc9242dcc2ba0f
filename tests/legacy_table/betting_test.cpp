// Betting: chips, Clear, the rebet, x2, Deal and the auto toggle. Every amount placed is covered
// by the balance, and nothing but Deal acts once the hand is under way.
#include "legacy_fixture.hpp"

namespace velmora::legacy_test {
namespace {

// myMoney falls as chips are placed, while the stored balance is checked only once Deal is
// pressed.
class Betting : public LegacyTest {
 protected:
  // Any clip with "button" in its name counts, so this tells that a button sound was played but
  // not which press caused it.
  bool ButtonSoundPlayed() {
    for (const std::string& clip : h.played_clips()) {
      if (clip.find("button") != std::string::npos)
        return true;
    }
    return false;
  }
  // The raw pointer lets a test compare identity with one of game().chips, or with nullptr when no
  // chip image is shown.
  const engine::Sprite* BetImage() { return game().betSprite->sprite().get(); }
};

TEST_F(Betting, ChipsAddTheirValuesAndShowTheLastChip) {
  Open(1000);
  for (int chip : {0, 1, 2, 3, 4})
    Chip(chip);
  // The five chips add up to 190, and 1000 - 190 leaves 810.
  EXPECT_EQ(game().bet, 190);
  EXPECT_EQ(game().myMoney, 810);
  EXPECT_EQ(h.text("betText"), "190");
  EXPECT_EQ(h.text("myMoneyText"), "810");
  EXPECT_EQ(BetImage(), game().chips[4].get());
}

TEST_F(Betting, ClearReturnsTheBet) {
  Open(1000);
  Chip(4);
  Chip(2);
  ASSERT_TRUE(h.click("Clear"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 1000);
  // An empty bet is shown as no text at all, not as "0".
  EXPECT_EQ(h.text("betText"), "");
  EXPECT_EQ(BetImage(), nullptr);
  EXPECT_TRUE(ButtonSoundPlayed());
}

TEST_F(Betting, DoubleTheBetNeedsItCovered) {
  Open(300);
  Chip(4);
  Chip(4);
  ASSERT_TRUE(h.click("x2"));
  EXPECT_EQ(game().bet, 200);
  EXPECT_EQ(game().myMoney, 100);
  ASSERT_TRUE(h.click("x2"));
  EXPECT_EQ(game().bet, 200) << "100 left cannot double 200";
  EXPECT_EQ(game().myMoney, 100);
  // The chips follow the balance x2 left.
  EXPECT_TRUE(h.click("chip4"));
  // A chip equal to the whole balance is still covered: the last 100 goes down as chip 4. At 0
  // even chip 0 is off, and click reports that by returning false.
  EXPECT_EQ(game().myMoney, 0);
  EXPECT_FALSE(h.click("chip0"));
}

TEST_F(Betting, TheRebetPlacesTheStoredStakeWithItsChipImage) {
  h.prefs().SetInt(keys::kLastBet, 60);
  Open(1000);
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 60);
  EXPECT_EQ(game().myMoney, 940);
  EXPECT_EQ(h.text("betText"), "60");
  // 60 is shown by chip 3, worth 50, since chip 4 is already worth 100.
  EXPECT_EQ(BetImage(), game().chips[3].get());
}

TEST_F(Betting, ARebetBelowFiveKeepsTheChipImage) {
  h.prefs().SetInt(keys::kLastBet, 3);
  Open(1000);
  Chip(1);
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 3);
  // The 10 already placed comes back before the 3 goes down: 990 + 10 - 3 = 997.
  EXPECT_EQ(game().myMoney, 997);
  EXPECT_EQ(BetImage(), game().chips[1].get());
}

TEST_F(Betting, TheRebetActsOncePerBettingPhase) {
  h.prefs().SetInt(keys::kLastBet, 500);
  Open(100);
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 0) << "the balance does not cover it";
  // The balance is raised in place so that 500 is now covered. Only the used-up rebet can then
  // explain why the second press still places nothing.
  game().myMoney = 1000;
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 0) << "the refused rebet closed it too";
}

TEST_F(Betting, DoubleTheBetClosesTheRebet) {
  h.prefs().SetInt(keys::kLastBet, 50);
  Open(1000);
  Chip(1);
  ASSERT_TRUE(h.click("x2"));
  ASSERT_TRUE(h.click("LastBet"));
  // The 10 chip doubled makes 20. A rebet that was still open would have replaced it with the
  // stored 50.
  EXPECT_EQ(game().bet, 20);
}

TEST_F(Betting, DealWithoutABetOnlyPlaysTheButtonSound) {
  Open(1000);
  ASSERT_TRUE(h.click("Deal"));
  EXPECT_TRUE(ButtonSoundPlayed());
  EXPECT_EQ(game().status, Status::Bet);
  EXPECT_TRUE(h.is_active("BetPanel"));
  EXPECT_FALSE(h.prefs().HasKey(keys::kLastBet));
}

TEST_F(Betting, DealClosesBettingAndStoresTheBalance) {
  Open(1000);
  Chip(3);
  ASSERT_TRUE(h.click("Deal"));
  EXPECT_EQ(game().status, Status::Wait);
  EXPECT_FALSE(h.is_active("BetPanel"));
  EXPECT_FALSE(h.is_active("chipParent"));
  EXPECT_EQ(h.text("startInfoText"), "");
  // The balance is checked right after the press, but the last bet only 0.6 s later, so keep the
  // wait between the two checks.
  EXPECT_EQ(Stored(keys::kMoney), 950);
  h.advance(0.6);
  EXPECT_EQ(Stored(keys::kLastBet), 50);
}

TEST_F(Betting, AutoSwitchesItsLook) {
  Open(1000);
  ASSERT_TRUE(h.click("Auto"));
  EXPECT_TRUE(game().AutoBet);
  EXPECT_TRUE(h.is_active("AutoOn"));
  EXPECT_FALSE(h.is_active("AutoOff"));
  ASSERT_TRUE(h.click("Auto"));
  EXPECT_FALSE(game().AutoBet);
  EXPECT_TRUE(h.is_active("AutoOff"));
}

TEST_F(Betting, TheNextHandRebetsWhatTheBalanceCovers) {
  Open(1000);
  Stack({"rH-10", "bS-8"}, {"rD-10", "bS-9"});
  Bet({4, 3});
  PlayHand(h, {"Stay"});
  BettingOpen();
  h.advance(1.4);
  // The hand is lost, 18 against 19, so 850 is left. The rebet takes 150 of it and leaves 700.
  EXPECT_EQ(game().bet, 150);
  EXPECT_EQ(game().myMoney, 700);
  EXPECT_FALSE(h.is_active("chipParent")) << "Clear brings the chips back";
  ASSERT_TRUE(h.click("Clear"));
  EXPECT_TRUE(h.is_active("chipParent"));
}

TEST_F(Betting, WithoutTheBalanceForTheRebetTheNextHandStartsEmpty) {
  Open(150);
  Stack({"rH-10", "bS-8"}, {"rD-10", "bS-9"});
  Bet({4, 3});
  PlayHand(h, {"Stay"});
  BettingOpen();
  h.advance(1.4);
  // The whole 150 was staked and lost, so nothing covers a rebet and the chips are offered
  // straight away.
  EXPECT_EQ(game().bet, 0);
  EXPECT_TRUE(h.is_active("chipParent"));
}

}  // namespace
}  // namespace velmora::legacy_test
