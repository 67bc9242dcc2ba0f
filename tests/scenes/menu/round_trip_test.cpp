// Whole trips through the game: from the lobby to a table and back to the lobby, and from a
// table's box drop through the box room back to that table, the balance exact at every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.hpp"

namespace velmora::menu_test {
namespace {

// Player 19 against the dealer's 17: the player stands and wins.
const std::vector<std::string> kWinningHand = {"rH-10", "bC-9", "rD-9", "bS-8"};

class RoundTripTest : public MenuTest {
 protected:
  // Past every gate, with the level and mission popups out of the way.
  void SetUp() override {
    Returning(30, 1000);
    h.prefs().SetInt(keys::kMissionValue, 11);
  }

  void EnterTable(const char* button, int stage) {
    ASSERT_TRUE(h.click(button));
    ASSERT_TRUE(Until([&] { return InScene("GameTest") && Game::Instance; }, 2.0));
    h.step();
    ASSERT_EQ(game().stage, stage);
    game().DeckRamdom = 1;
  }

  // One winning hand at the first chip; returns the stake it won. The table then bets the
  // same again, not yet dealt.
  int32_t WinAHand() {
    Chip(0);
    const int32_t stake = game().bet;
    Deal();
    table_test::PlayHand(h, {"Stay"});
    BettingOpen();
    return stake;
  }

  void BackToTheMenu() {
    ASSERT_TRUE(Until([&] { return InScene("Menu") && Lobby::Instance; }, 3.0));
    h.step();
  }
};

TEST_F(RoundTripTest, LobbyToATableAndBackToAnotherKeepsTheBalanceExact) {
  Shoe(0, kWinningHand);
  OpenMenu();
  Play();
  EnterTable("CasinoSingapore", 0);
  EXPECT_EQ(game().myMoney, 1000);
  const int32_t stake = WinAHand();
  ASSERT_GT(stake, 0);
  const int32_t after = 1000 + stake;
  EXPECT_EQ(game().myMoney + game().bet, after);

  ASSERT_TRUE(h.click("BackBtn"));
  BackToTheMenu();
  EXPECT_FALSE(h.is_active("canvasintro")) << "back from a table lands in the lobby";
  EXPECT_EQ(lobby().getMoney, after);
  EXPECT_EQ(h.text("balanceText"), FormatMoney(after, ZeroText::kDigit));
  EXPECT_EQ(CarouselIndex(), 0);

  EnterTable("CasinoVegas", 2);
  EXPECT_EQ(game().myMoney, after);
  EXPECT_EQ(Stored(keys::kMoney), after);
}

TEST_F(RoundTripTest, TheBoxAlertLeadsThroughTheBoxRoomBackToTheSameTable) {
  Shoe(1, kWinningHand);
  h.prefs().SetInt(keys::kStage, 1);
  OpenMenu();
  Play();
  EnterTable("CasinoMacao", 1);
  Chip(0);
  Deal();
  h.engine().random().ScriptInts({9});
  h.engine().random().ScriptInts({29});
  table_test::PlayHand(h, {"Stay"});
  ASSERT_TRUE(Until([&] { return h.is_active("BoxAlertOpen"); }, 3.0));
  ASSERT_TRUE(h.click("BoxAlertOpen"));
  const int32_t balance = Stored(keys::kMoney);

  BackToTheMenu();
  EXPECT_TRUE(h.is_active("canvasbox"));
  EXPECT_FALSE(h.is_active("canvaslobby"));
  EXPECT_EQ(h.text("Canvas/canvasbox/BalancePlate/balanceText"),
            FormatMoney(balance, ZeroText::kDigit));

  ASSERT_TRUE(h.click("CloseBoxUI"));
  ASSERT_TRUE(Until([&] { return InScene("GameTest") && Game::Instance; }, 2.0));
  h.step();
  EXPECT_EQ(game().stage, 1);
  EXPECT_EQ(game().myMoney, balance);
  EXPECT_EQ(Stored(keys::kBoxAlertClick), 0) << "the table clears the way back";
}

}  // namespace
}  // namespace velmora::menu_test
