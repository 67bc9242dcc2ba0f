// Leaving the table: the refund of an undealt bet (once), what is stored, the way to the menu,
// and quitting the application from the table.
#include "table_fixture.hpp"

#include <algorithm>

#include "platform/engine/input.hpp"

namespace velmora::table_test {
namespace {

int MenuRequests(engine::testing::Harness& h) {
  const auto& requests = h.scene_load_requests();
  return static_cast<int>(std::count(requests.begin(), requests.end(), "Menu"));
}

TEST_F(TableTest, LeavingRefundsAnUndealtBetAndLoadsTheMenuHalfASecondLater) {
  Shoe(0, {});
  h.prefs().SetInt(keys::kCardCountingValue0, 0);
  Open(0, 1000);
  Chip(2);
  game().cardcountingTempscore = -3;
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(game().bet, 100);  // the label keeps it
  EXPECT_EQ(Stored(keys::kMoney), 1000);
  EXPECT_EQ(Stored(keys::kStage), 0);
  EXPECT_EQ(Stored(keys::kMenuLoad), 1);
  EXPECT_EQ(Stored(keys::kCardCountingValue0), -3);
  EXPECT_EQ(h.save_package().Load(keys::ShoeKey(0), std::vector<std::string>{}), game().CardDeck);
  EXPECT_TRUE(Played("button"));
  h.advance(0.45);
  EXPECT_EQ(MenuRequests(h), 0);
  h.advance(0.1);
  EXPECT_EQ(MenuRequests(h), 1);
}

// Mend: the back button, the Android back key and the box alert all lead here; within the
// 0.5 s before the menu loads only the first one counts.
TEST_F(TableTest, LeavingTwiceRefundsOnce) {
  h.set_platform(engine::RuntimePlatform::kAndroid);
  Open(0, 1000);
  Chip(2);
  ASSERT_TRUE(h.click("BackBtn"));
  ASSERT_TRUE(h.click("BackBtn"));
  h.press_key(engine::Key::kEscape);
  h.step(2);
  game().BackBtn();  // what the box alert's button calls
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(Stored(keys::kMoney), 1000);
  // The refunded stake cannot be dealt on top.
  ASSERT_TRUE(h.click("Deal"));
  EXPECT_TRUE(game().myCards.empty());
  h.advance(0.6);
  EXPECT_EQ(MenuRequests(h), 1);
  EXPECT_EQ(Stored(keys::kMoney), 1000);
}

// Mend: a chip holds the table for 0.5 s; leaving meanwhile gives its stake back like any
// stake not yet dealt. A stake whose Deal was pressed stays on the table.
TEST_F(TableTest, LeavingRefundsAStakeUntilDealIsPressed) {
  struct Case {
    const char* name;
    bool deal;
    int money_after;
  };
  for (const Case& c :
       {Case{"within the chip pause", false, 1000}, Case{"after Deal", true, 900}}) {
    SCOPED_TRACE(c.name);
    Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
    Open(0, 1000);
    ASSERT_TRUE(Until([&] { return game().status == Status::Bet && h.is_active("chip2"); }));
    ASSERT_TRUE(h.click("chip2"));
    if (c.deal) {
      h.advance(0.55);
      ASSERT_TRUE(h.click("Deal"));
    }
    ASSERT_EQ(game().status, Status::Wait);
    ASSERT_TRUE(h.click("BackBtn"));
    EXPECT_EQ(game().myMoney, c.money_after);
    EXPECT_EQ(Stored(keys::kMoney), c.money_after);
    // Until the menu takes over, the chip pause ends without dealing the refunded stake.
    h.advance(0.45);
    EXPECT_NE(game().status, Status::Bet) << "the refunded stake cannot be dealt";
  }
}

TEST_F(TableTest, TheBackKeyLeavesOnAndroidOnly) {
  for (const auto platform :
       {engine::RuntimePlatform::kDesktop, engine::RuntimePlatform::kAndroid}) {
    h.set_platform(platform);
    Open(0, 1000);
    h.press_key(engine::Key::kEscape);
    h.advance(0.7);
    EXPECT_EQ(MenuRequests(h), platform == engine::RuntimePlatform::kAndroid ? 1 : 0);
  }
}

TEST_F(TableTest, LeavingDuringAHandRefundsNothing) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  Turn();
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_EQ(game().myMoney, 900);
  EXPECT_EQ(Stored(keys::kMoney), 900);
}

TEST_F(TableTest, LeavingStoresTheStatistics) {
  Open(0, 1000);
  game().PlayCount = 12;
  game().WinCount = 5;
  game().BlackjackCount = 2;
  game().Highbankrollranking = 4321;
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_EQ(Stored(keys::kPlayCount), 12);
  EXPECT_EQ(Stored(keys::kWinCount), 5);
  EXPECT_EQ(Stored(keys::kBlackjackCount), 2);
  EXPECT_EQ(Stored(keys::kHighBankrollRanking), 4321);
}

TEST_F(TableTest, LeavingOpensTheLobbyAtANewlyUnlockedTable) {
  struct Case {
    int stage, level2, level5, stored;
  };
  for (const Case& c : {Case{1, 0, 0, 1}, Case{0, 1, 0, 1}, Case{0, 0, 1, 2}, Case{1, 1, 1, 2},
                        Case{2, 2, 2, 2}, Case{0, 2, 0, 0}}) {
    h.prefs().SetInt(keys::kIsLevel2, c.level2);
    h.prefs().SetInt(keys::kIsLevel5, c.level5);
    Open(c.stage, 1000);
    ASSERT_TRUE(h.click("BackBtn"));
    EXPECT_EQ(Stored(keys::kStage), c.stored) << c.stage << " " << c.level2 << " " << c.level5;
  }
}

// Mend: the reshuffle zeroes the count together with the new shoe, so leaving while it runs
// never stores a fresh shoe with the old shoe's count.
TEST_F(TableTest, LeavingDuringTheReshuffleStoresTheFreshShoeWithAZeroCount) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"}, 0);
  std::vector<std::string> short_shoe = {"bC-10", "rH-10", "bS-7", "rD-9"};
  for (int i = 0; i < 36; ++i)
    short_shoe.push_back("bC-5");
  h.save_package().Save(keys::ShoeKey(0), short_shoe);
  h.prefs().SetInt(keys::kCardCountingValue0, 9);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  ASSERT_TRUE(Until([&] { return h.text("shufflingText") == "Shuffling..."; }, 3.0));
  EXPECT_TRUE(Played("shuffling"));
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_EQ(h.save_package().Load(keys::ShoeKey(0), std::vector<std::string>{}), FullShoe(4));
  EXPECT_EQ(Stored(keys::kCardCountingValue0), 0);
}

TEST_F(TableTest, QuittingFromTheTableForgetsTheMenuSkip) {
  h.prefs().SetInt(keys::kMenuLoad, 1);
  Open(0, 1000);
  h.quit();
  EXPECT_FALSE(h.prefs().HasKey(keys::kMenuLoad));
}

}  // namespace
}  // namespace velmora::table_test
