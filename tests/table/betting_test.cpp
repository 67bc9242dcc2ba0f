// Betting: chips within the balance and the table maximum, Clear, Last bet, x2, Deal, and the
// automatic rebet.
#include "table_fixture.hpp"

#include "audio/AudioManager.hpp"
#include "platform/engine/render/sprite_renderer.hpp"

namespace velmora::table_test {
namespace {

std::string SpotSprite(Game& game) {
  return game.betSprite && game.betSprite->sprite() ? game.betSprite->sprite()->name() : "";
}

class Betting : public TableTest {
 protected:
  void SetUp() override { Open(0, 1000); }
};

TEST_F(Betting, ChipTakesItsValueFromTheBalanceAtOnce) {
  ASSERT_TRUE(Until([&] { return h.is_active("chip0"); }));
  ASSERT_TRUE(h.click("chip1"));
  EXPECT_EQ(game().bet, 50);
  EXPECT_EQ(game().myMoney, 950);
  EXPECT_EQ(h.text("betText"), "50");
  EXPECT_EQ(h.text("myMoneyText"), "950");
  EXPECT_TRUE(Played("chip"));
  h.advance(0.4);
  EXPECT_EQ(SpotSprite(game()), "chip_sin_50");
}

TEST_F(Betting, ASecondChipWithinHalfASecondIsIgnored) {
  ASSERT_TRUE(Until([&] { return h.is_active("chip0"); }));
  ASSERT_TRUE(h.click("chip2"));
  h.advance(0.3);
  ASSERT_TRUE(h.click("chip2"));
  EXPECT_EQ(game().bet, 100);
  h.advance(0.25);
  ASSERT_TRUE(h.click("chip2"));
  EXPECT_EQ(game().bet, 200);
}

TEST_F(Betting, TheMaximumTopsUpThenRefuses) {
  Chip(3);  // 250
  Chip(2);  // 350
  Chip(2);  // 450
  Chip(2);  // tops up to 500, taking 50
  EXPECT_EQ(game().bet, 500);
  EXPECT_EQ(game().myMoney, 500);
  ASSERT_TRUE(h.click("chip0"));
  EXPECT_EQ(game().bet, 500);
  EXPECT_EQ(game().myMoney, 500);
  EXPECT_EQ(h.text("maxBetText"), "Maximum Bet: 500");
  EXPECT_EQ(game().status, Status::Bet);  // the notice does not hold the table
  h.advance(1.6);
  EXPECT_EQ(h.text("maxBetText"), "");
}

TEST_F(Betting, ChipBeyondTheBalanceIsRefused) {
  game().myMoney = 40;
  ASSERT_TRUE(Until([&] { return h.is_active("chip0"); }));
  ASSERT_TRUE(h.click("chip1"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 40);
}

TEST_F(Betting, X2DoublesUpToTheMaximum) {
  Chip(2);
  Chip(2);
  Chip(2);  // 300
  ASSERT_TRUE(h.click("x2"));
  EXPECT_EQ(game().bet, 500);
  EXPECT_EQ(game().myMoney, 500);
  EXPECT_EQ(h.text("maxBetText"), "Maximum Bet: 500");
  ASSERT_TRUE(h.click("Clear"));
  Chip(2);
  ASSERT_TRUE(h.click("x2"));
  EXPECT_EQ(game().bet, 200);
  EXPECT_EQ(game().myMoney, 800);
}

TEST_F(Betting, ClearRefundsTheWholeStake) {
  Chip(2);
  Chip(1);
  ASSERT_TRUE(h.click("Clear"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(h.text("betText"), "");
  EXPECT_EQ(h.text("myMoneyText"), "1,000");
}

TEST_F(Betting, DealStoresTheBalanceBeforeAnyCard) {
  Chip(2);
  Deal();
  EXPECT_EQ(Stored(keys::kMoney), 900);
  EXPECT_TRUE(game().myCards.empty());
  EXPECT_FALSE(h.is_active("BetPanel"));
  EXPECT_FALSE(h.is_active("chipParent"));
  // "lastBet" is stored when the deal starts, not when the bet was placed.
  EXPECT_EQ(Stored(keys::kLastBet, 0), 0);
  h.advance(0.55);
  EXPECT_EQ(Stored(keys::kLastBet, 0), 100);
}

TEST_F(Betting, DealWithoutAStakeDoesNothing) {
  ASSERT_TRUE(Until([&] { return h.is_active("Deal"); }));
  ASSERT_TRUE(h.click("Deal"));
  EXPECT_EQ(game().status, Status::Bet);
  h.advance(1.0);
  EXPECT_TRUE(game().myCards.empty());
}

TEST_F(TableTest, LastBetFromARicherTableIsPlacedWhole) {
  h.prefs().SetInt(keys::kLastBet, 2000);
  Open(0, 5000);
  ASSERT_TRUE(Until([&] { return h.is_active("LastBet"); }));
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 2000);
  EXPECT_EQ(game().myMoney, 3000);
  h.advance(0.4);
  EXPECT_EQ(SpotSprite(game()), "chip_sin_500");
  Chip(0);  // any chip brings the stake down to the maximum
  EXPECT_EQ(game().bet, 500);
  EXPECT_EQ(game().myMoney, 4500);
  // ...and the labels say so.
  EXPECT_EQ(game().betText->text(), "500");
  EXPECT_EQ(game().myMoneyText->text(), "4,500");
}

TEST_F(TableTest, LastBetBelowTheSmallestChipFliesNoChip) {
  h.prefs().SetInt(keys::kLastBet, 5);
  Open(0, 1000);
  ASSERT_TRUE(Until([&] { return h.is_active("LastBet"); }));
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 5);
  h.advance(0.5);
  EXPECT_EQ(SpotSprite(game()), "");
}

TEST_F(TableTest, LastBetWorksOncePerBettingPhase) {
  h.prefs().SetInt(keys::kLastBet, 100);
  Open(0, 1000);
  ASSERT_TRUE(Until([&] { return h.is_active("LastBet"); }));
  ASSERT_TRUE(h.click("LastBet"));
  ASSERT_TRUE(h.click("Clear"));
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 1000);
}

// Mend: chips placed in this betting phase go back before the last bet replaces them.
TEST_F(TableTest, LastBetReturnsChipsAlreadyPlaced) {
  h.prefs().SetInt(keys::kLastBet, 200);
  Open(0, 1000);
  Chip(2);  // 100 on the table
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 200);
  EXPECT_EQ(game().myMoney, 800);
}

TEST_F(TableTest, LastBetBeyondBalanceAndChipsKeepsTheChips) {
  h.prefs().SetInt(keys::kLastBet, 2000);
  Open(0, 1000);
  Chip(2);
  ASSERT_TRUE(h.click("LastBet"));
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
}

// Mend: Last bet, x2 and Clear act only while betting; during the 0.5 s after a chip the table
// is not betting.
TEST_F(Betting, LastBetX2AndClearWaitForTheChipPause) {
  h.prefs().SetInt(keys::kLastBet, 300);
  ASSERT_TRUE(Until([&] { return h.is_active("BetPanel"); }));
  ASSERT_TRUE(h.click("chip2"));
  ASSERT_EQ(game().status, Status::Wait);
  for (const char* button : {"x2", "Clear", "LastBet"}) {
    ASSERT_TRUE(h.click(button));
    EXPECT_EQ(game().bet, 100) << button;
    EXPECT_EQ(game().myMoney, 900) << button;
  }
  h.advance(0.55);
  ASSERT_TRUE(h.click("x2"));
  EXPECT_EQ(game().bet, 200);
}

TEST_F(Betting, NothingTakesTheStakeBackDuringTheHand) {
  Chip(2);
  Deal();
  h.advance(3.0);
  game().ClearBetBtn();
  game().x2btn();
  game().LastBetBtn();
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
}

// Mend: the chip's 0.5 s return to Bet never undoes a deal pressed meanwhile.
TEST_F(Betting, ChipPauseDoesNotReopenBettingAfterADeal) {
  Chip(4);                        // 500, the maximum
  ASSERT_TRUE(h.click("chip0"));  // refused at the maximum; the status stays Bet
  ASSERT_EQ(game().status, Status::Bet);
  ASSERT_TRUE(h.click("Deal"));
  h.advance(0.55);
  EXPECT_EQ(game().status, Status::Wait);
  EXPECT_FALSE(h.click("chip0"));  // the rack is away
  EXPECT_EQ(game().bet, 500);
}

TEST_F(Betting, AutoToggleShowsItsLook) {
  EXPECT_TRUE(h.is_active("AutoOff"));
  EXPECT_FALSE(h.is_active("AutoOn"));
  ASSERT_TRUE(h.click("Auto"));
  EXPECT_TRUE(game().AutoBet);
  EXPECT_FALSE(h.is_active("AutoOff"));
  EXPECT_TRUE(h.is_active("AutoOn"));
  ASSERT_TRUE(h.click("Auto"));
  EXPECT_FALSE(game().AutoBet);
  EXPECT_TRUE(h.is_active("AutoOff"));
}

// --- the rebet after a hand

TEST_F(TableTest, AfterAHandTheLastBetIsPlacedAgain) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});  // lost: 900
  BettingOpen();
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 800);
  EXPECT_EQ(h.text("betText"), "100");
  EXPECT_TRUE(h.is_active("StartinfoUI"));
  EXPECT_TRUE(Played("place your bets"));
}

TEST_F(TableTest, AutoModeDealsTheNextHandByItself) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9", "bC-10", "rH-10", "bS-8", "rD-9"});
  Open(0, 1000);
  ASSERT_TRUE(Until([&] { return h.is_active("Auto"); }));
  ASSERT_TRUE(h.click("Auto"));
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  ASSERT_TRUE(Until([&] { return game().myCards.size() == 2; }, 10.0));
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 800);
}

TEST_F(TableTest, AutoModeWithoutTheMoneyOpensAnEmptyBet) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
  h.prefs().SetInt(keys::kLastBet, 200);
  Open(0, 300);
  ASSERT_TRUE(h.click("Auto"));
  Chip(3);  // 250 of 300
  Deal();
  PlayHand(h, {"Stay"});  // lost: 50 left, the last bet is 250
  BettingOpen();
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 50);
  EXPECT_TRUE(h.is_active("chipParent"));
  h.advance(3.0);
  EXPECT_TRUE(game().myCards.empty());
}

// Mend: whatever the stake on the table, the rebet step ends with a usable betting panel.
TEST_F(TableTest, RebetThatCannotBePlacedStillOpensBetting) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  // A stake already on the table (a side bet puts one there) with too little left to rebet.
  ASSERT_TRUE(Until([&] { return h.log_text().find("_StartinfoOpen 1") != std::string::npos; }));
  game().bet = 60;
  game().myMoney = 50;
  BettingOpen();
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 110);
  EXPECT_TRUE(h.is_active("chipParent"));
}

}  // namespace
}  // namespace velmora::table_test

namespace velmora::table_test {
namespace {

TEST_F(TableTest, MusicAndSoundButtonsToggleTheAudioManager) {
  Open();
  AudioManager* audio = AudioManager::Inst();
  ASSERT_NE(audio, nullptr);
  const bool music = audio->IsMusicOn();
  ASSERT_TRUE(h.click("BGM"));
  EXPECT_EQ(audio->IsMusicOn(), !music);
  EXPECT_EQ(h.is_active("bgmOn"), !music);
  EXPECT_EQ(h.is_active("bgmOFF"), music);
  const bool sound = audio->IsSoundOn();
  ASSERT_TRUE(h.click("SFX"));
  EXPECT_EQ(audio->IsSoundOn(), !sound);
  // The effects icons run the other way round: after switching effects off "sfxOn" shows.
  EXPECT_EQ(h.is_active("sfxOn"), sound);
  EXPECT_EQ(h.is_active("sfxOFF"), !sound);
}

TEST_F(TableTest, CardCountPopupOpensAndCloses) {
  Open();
  ASSERT_TRUE(h.click("CardCount"));
  EXPECT_TRUE(h.is_active("countingpopup"));
  ASSERT_TRUE(h.click("CountClose"));
  EXPECT_FALSE(h.is_active("countingpopup"));
}

}  // namespace
}  // namespace velmora::table_test
