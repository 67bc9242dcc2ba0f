// The chain after every hand: result chips, the save step, best values, the interstitial
// counter, the reshuffle, and hands following one another.
#include "table_fixture.hpp"

#include <limits>

#include "lobby/MissionManager.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/store/storage.hpp"
#include "table/chipMove.hpp"

namespace velmora::table_test {
namespace {

int ChipsInFlight(engine::Engine& engine) {
  int count = 0;
  for (engine::Behaviour* behaviour : engine.behaviours()) {
    if (behaviour != nullptr && dynamic_cast<chipMove*>(behaviour) != nullptr)
      ++count;
  }
  return count;
}

TEST_F(TableTest, SaveStepStoresTheHand) {
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
  h.prefs().SetInt(keys::kPlayCount, 4);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});  // dealer bust
  EXPECT_EQ(Stored(keys::kMoney), 1100);
  EXPECT_EQ(Stored(keys::kPlayCount), 5);
  EXPECT_EQ(Stored(keys::kWinCount), 1);
  EXPECT_EQ(h.save_package().Load(keys::ShoeKey(0), std::vector<std::string>{}), game().CardDeck);
  EXPECT_EQ(game().CardDeck.size(), 104u);
  ASSERT_TRUE(levelManager::Instance);
  EXPECT_EQ(levelManager::Instance->xp, 100);  // experience = the hand's total stake
  // The reset.
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().WinMoney, 0);
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(h.text("ResultText"), "");
  EXPECT_FALSE(h.is_active("myScoreBoard"));
}

// Mend: the running count reaches the file with the shoe after every hand, not only when the
// player leaves, so a table closed any other way comes back with a count that fits its shoe.
TEST_F(TableTest, TheCountIsStoredWithTheShoeAfterEveryHand) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9", "bC-2", "rH-3", "bS-4", "rD-5", "bC-10"});
  h.prefs().SetInt(keys::kCardCountingValue0, 5);
  Open(0, 1000);
  struct AfterHand {
    int count;
    size_t shoe;
  };
  // 10, 10, 7, 9: -2. Then 2, 3, 4, 5 and the dealer's drawn 10: +3.
  for (const AfterHand expected : {AfterHand{3, 109}, AfterHand{6, 104}}) {
    BettingOpen();
    if (game().bet == 0)
      Chip(2);  // the second hand has the last bet placed again
    Deal();
    PlayHand(h, {"Stay"});
    // What a restart would find, whatever ends this session.
    engine::Storage on_disk(h.data_dir() / engine::Storage::kFileName);
    EXPECT_EQ(on_disk.prefs().GetInt(keys::kCardCountingValue0), expected.count);
    const auto shoe = on_disk.save_package().Load(keys::ShoeKey(0), std::vector<std::string>{});
    EXPECT_EQ(shoe.size(), expected.shoe);
    EXPECT_EQ(shoe, game().CardDeck);
    EXPECT_EQ(game().cardcountingTempscore, expected.count);
  }
}

TEST_F(TableTest, ResultChipsFlyAndAreDestroyed) {
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  Press("Stay");
  ASSERT_TRUE(Until([&] { return game().status == Status::Win; }));
  h.advance(1.05);  // the payout chip drops beside the stake
  EXPECT_GE(ChipsInFlight(h.engine()), 1);
  ASSERT_TRUE(Until([&] { return h.text("betText") == "200"; }, 1.0));  // the credit, shown
  ASSERT_TRUE(Until([&] { return game().status == Status::Bet; }, 3.0));
  h.advance(4.0);
  EXPECT_EQ(ChipsInFlight(h.engine()), 0);
}

TEST_F(TableTest, SurrenderShowsTheHalfWithoutSeparators) {
  Shoe(2, {"bC-10", "rH-9", "bS-6", "rD-8"});
  Open(2, 100000);
  Chip(4);
  ASSERT_TRUE(h.click("x2"));  // 50000 is the maximum: stays 50000
  game().bet = 2500;           // a stake whose half has a thousands group
  Deal();
  Press("SurrenderBtn");
  ASSERT_TRUE(Until([&] { return h.text("betText") == "1250"; }, 5.0));
}

TEST_F(TableTest, ANewBestBalanceIsStoredOneHandLater) {
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9", "bC-10", "rH-10", "bS-8", "rD-9"});
  h.prefs().SetInt(keys::kGpgsLogin, 1);
  h.prefs().SetInt(keys::kHighBankrollRanking, 1000);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});  // 1100
  EXPECT_EQ(game().Highbankrollranking, 1100);
  EXPECT_NE(h.log_text().find("Best balance reported: 1100"), std::string::npos);
  EXPECT_EQ(Stored(keys::kHighBankrollRanking), 1000);
  BettingOpen();
  Deal();
  PlayHand(h, {"Stay"});
  EXPECT_EQ(Stored(keys::kHighBankrollRanking), 1100);
}

TEST_F(TableTest, InterstitialCounterResetsAtTwenty) {
  struct Case {
    int before;
    int after;
  };
  for (const Case& c : {Case{18, 19}, Case{19, 0}, Case{25, 0}}) {
    Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
    h.prefs().SetInt(keys::kGamePlayed, c.before);
    Open(0, 1000);
    Chip(2);
    Deal();
    PlayHand(h, {"Stay"});  // a won hand counts
    ASSERT_TRUE(Until([&] { return h.log_text().find("RestartCheck") != std::string::npos; }));
    EXPECT_EQ(Stored(keys::kGamePlayed), c.after) << c.before;
    h.clear_log();
  }
}

TEST_F(TableTest, LossesPushesAndBustsAreNotCounted) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9", "bC-10", "rH-10", "bS-7", "rD-7", "bC-10", "rH-10",
           "bS-6", "rD-9", "bC-10"});
  h.prefs().SetInt(keys::kGamePlayed, 5);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});  // loss
  BettingOpen();
  Deal();
  PlayHand(h, {"Stay"});  // push
  BettingOpen();
  Deal();
  PlayHand(h, {"Hit"});  // bust
  EXPECT_EQ(Stored(keys::kGamePlayed), 5);
  EXPECT_EQ(game().myMoney, 800);
}

TEST_F(TableTest, AShortShoeIsReshuffledAfterTheHand) {
  std::vector<std::string> short_shoe = {"bC-10", "rH-10", "bS-7", "rD-9"};
  for (int i = 0; i < 40; ++i)
    short_shoe.push_back("bC-5");  // 40 left after the hand
  h.save_package().Save(keys::ShoeKey(0), short_shoe);
  h.prefs().SetInt(keys::kCardCountingValue0, 6);
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  ASSERT_TRUE(Until([&] { return h.text("shufflingText") == "Shuffling..."; }, 3.0));
  EXPECT_EQ(game().CardDeck, FullShoe(4));
  h.step();
  EXPECT_EQ(h.text("carddeckCountText"), "208/208");
  ASSERT_TRUE(Until([&] { return h.text("shufflingText").empty(); }, 3.0));
  BettingOpen();
  EXPECT_FALSE(game().isshuffling);
  EXPECT_EQ(game().cardcountingTempscore, 0);
  EXPECT_EQ(h.text("CardCountingText"), "0");
}

TEST_F(TableTest, AnOverlongShoeIsReshuffledAfterTheFirstHand) {
  std::vector<std::string> shoe = {"bC-10", "rH-10", "bS-7", "rD-9"};
  for (const std::string& id : FullShoe(4))
    shoe.push_back(id);
  h.save_package().Save(keys::ShoeKey(0), shoe);  // 212 ids
  Open(0, 1000);
  EXPECT_TRUE(game().isshuffling);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  ASSERT_TRUE(Until([&] { return h.text("shufflingText") == "Shuffling..."; }, 3.0));
  BettingOpen();
  EXPECT_EQ(game().CardDeck, FullShoe(4));
}

TEST_F(TableTest, BalanceSaturatesInsteadOfOverflowing) {
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
  Open(0, std::numeric_limits<int32_t>::max() - 50);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});  // +200 credit on a balance 100 below the limit
  EXPECT_EQ(game().myMoney, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Stored(keys::kMoney), std::numeric_limits<int32_t>::max());
  // The dealer-bust count-up ends even where a frame's step is below the float's precision.
  h.advance(1.0);
  EXPECT_EQ(h.text("myMoneyText"), "2,147,483,647");
}

int NextHandStarts(engine::testing::Harness& h) {
  const std::string log = h.log_text();
  int count = 0;
  for (size_t at = log.find("restartUICheck 1"); at != std::string::npos;
       at = log.find("restartUICheck 1", at + 1)) {
    ++count;
  }
  return count;
}

// The mission popup wins over the level popup, both over a due reshuffle, and only with none
// of them pending does the next hand start; each popup re-enters RestartCheck when it closes.
TEST_F(TableTest, RestartCheckOpensOnePendingStepAtATime) {
  Shoe(0, {"bC-10", "rH-10", "bS-7", "rD-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  MissionManager::Instance->missioncomplete = true;
  levelManager::Instance->islevelup = true;
  game().isshuffling = true;
  h.advance(3.0);
  EXPECT_EQ(NextHandStarts(h), 0);
  EXPECT_FALSE(h.is_active("BetPanel"));

  MissionManager::Instance->missioncomplete = false;  // the mission claim
  game().RestartCheck();
  h.advance(3.0);
  EXPECT_EQ(NextHandStarts(h), 0);
  EXPECT_EQ(h.text("shufflingText"), "");

  levelManager::Instance->islevelup = false;  // the level claim
  game().RestartCheck();
  ASSERT_TRUE(Until([&] { return h.text("shufflingText") == "Shuffling..."; }, 1.0));
  EXPECT_EQ(NextHandStarts(h), 0);
  BettingOpen();
  EXPECT_EQ(NextHandStarts(h), 1);
  EXPECT_EQ(game().CardDeck, FullShoe(4));
}

TEST_F(TableTest, ManualHandsFollowOneAnother) {
  // Ten hands of 10 + 7 against 10 + 9: every one lost, the rebet placed each time.
  std::vector<std::string> shoe;
  for (int i = 0; i < 10; ++i) {
    for (const char* id : {"bC-10", "rH-10", "bS-7", "rD-9"})
      shoe.push_back(id);
  }
  Shoe(0, shoe);
  Open(0, 1000);
  Chip(2);
  for (int hand = 0; hand < 10; ++hand) {
    Deal();
    PlayHand(h, {"Stay"});
    BettingOpen();
  }
  EXPECT_EQ(game().PlayCount, 10);
  EXPECT_EQ(game().myMoney, 0);  // the tenth rebet is refused: nothing left
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(h.text("myMoneyText"), "0");
  EXPECT_EQ(game().CardDeck.size(), 104u);
}

}  // namespace
}  // namespace velmora::table_test
