// Split hands: a pair splits once into two hands, played, doubled and settled one after the
// other, with the dealer playing against both.
#include "table_fixture.hpp"

#include <ostream>
#include <tuple>

#include "shared/format.hpp"

namespace velmora::table_test {
namespace {

struct SplitCase {
  const char* name;
  std::vector<std::string> shoe;
  std::vector<std::string> actions;
  int money_after;
  std::vector<std::string> results;
  std::vector<std::string> busts;
  std::vector<std::string> clips;
  int wins;
  size_t dealer_cards;
  size_t player_cards;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case is played at every frame length: the outcome never depends on how time is sliced.
class Splits : public TableTest,
               public ::testing::WithParamInterface<std::tuple<SplitCase, int64_t>> {};

TEST_P(Splits, PlayOutAsDealt) {
  const SplitCase& c = std::get<0>(GetParam());
  h.set_frame_micros(std::get<1>(GetParam()));
  Shoe(0, c.shoe);
  Open(0, 1000);
  Chip(2);
  Deal();
  const Seen seen = PlayHand(h, c.actions);
  EXPECT_EQ(game().myMoney, c.money_after);
  EXPECT_EQ(Stored(keys::kMoney), c.money_after);
  EXPECT_EQ(seen.results, c.results);
  EXPECT_EQ(seen.busts, c.busts);
  for (const std::string& clip : c.clips)
    EXPECT_TRUE(Played(clip)) << clip;
  EXPECT_EQ(game().WinCount, c.wins);
  EXPECT_EQ(Stored(keys::kGamePlayed, 0), c.wins);  // each winning hand counts by itself
  EXPECT_EQ(seen.dealer_cards, c.dealer_cards);
  EXPECT_EQ(seen.player_cards, c.player_cards);
  // Both stakes were experience.
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(game().bet2, 0);
}

const std::string kWon = "  WON\n+ ";

const SplitCase kSplitCases[] = {
    // 10 and K count alike; 17 loses to 18, 18 pushes.
    SplitCase{"TenAndKing",
              {"bC-10", "rH-6", "bS-K", "rD-10", "bC-7", "rH-8", "bS-2"},
              {"Split", "Stay", "Stay"},
              900,
              {"LOSE", "PUSH"},
              {},
              {"result"},
              0,
              3,
              4},
    // One card each, no button acts; 21 after a split is no natural.
    SplitCase{"Aces",
              {"bC-1", "rH-9", "rD-1", "bS-7", "rH-K", "bC-8", "rD-3"},
              {"Split"},
              1100,
              {kWon + "100", "PUSH"},
              {},
              {"21", "soft19"},
              1,
              3,
              4},
    SplitCase{"DoubleOnEachHandAndDealerBust",
              {"bC-5", "rH-6", "rD-5", "bS-10", "bC-6", "bC-10", "rH-4", "rD-2", "bS-K"},
              {"Split", "Double", "Double"},
              1400,
              {kWon + "200"},
              {},
              {"21"},
              2,
              3,
              6},
    SplitCase{"BothHandsBustAndTheDealerDrawsNothing",
              {"bC-8", "rH-6", "rD-8", "bS-10", "bC-6", "rH-10", "rD-7", "bS-9"},
              {"Split", "Hit", "Hit"},
              800,
              {},
              {"BUST"},
              {},
              0,
              2,
              6},
    SplitCase{"DealerBustPaysOnlyTheStandingHand",
              {"bC-8", "rH-6", "rD-8", "bS-10", "bC-6", "rH-10", "rD-9", "bS-K"},
              {"Split", "Hit", "Stay"},
              1000,
              {kWon + "100"},
              {"BUST"},
              {},
              1,
              3,
              5}};

INSTANTIATE_TEST_SUITE_P(Table, Splits, AtEveryFrameLength(kSplitCases),
                         CaseAndFrameName<SplitCase>);

TEST_F(TableTest, FiveAndKingNeverSplit) {
  Shoe(0, {"bC-5", "rH-9", "bS-K", "rD-8"});
  Open();
  Chip(2);
  Deal();
  Turn();
  for (int press = 0; press < 3; ++press)
    ASSERT_TRUE(h.click("Split"));
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(game().status, Status::Ready);
  EXPECT_EQ(game().myCards.size(), 2u);
  EXPECT_EQ(game().cardNameArray1, (std::vector<std::string>{"bC", "5"}));
  EXPECT_EQ(game().cardNameArray2, (std::vector<std::string>{"bS", "K"}));
}

TEST_F(TableTest, SplitAfterAHitOnlyHidesSurrender) {
  Shoe(2, {"bC-4", "rH-9", "rD-4", "bS-8", "bC-2"});
  Open(2, 10000);
  Chip(0);
  Deal();
  Press("Hit");
  Turn();
  ASSERT_TRUE(h.is_active("SurrenderBtn"));
  ASSERT_TRUE(h.click("Split"));
  EXPECT_EQ(game().Split, 0);
  EXPECT_FALSE(h.is_active("SurrenderBtn"));
  EXPECT_EQ(game().myMoney, 9000);
}

TEST_F(TableTest, SplitNeedsASecondStake) {
  Shoe(0, {"bC-8", "rH-9", "rD-8", "bS-8"});
  Open(0, 150);
  Chip(2);
  Deal();
  Turn();
  ASSERT_TRUE(h.click("Split"));
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(game().myMoney, 50);
}

TEST_F(TableTest, SplitMovesTheSecondStake) {
  Shoe(0, {"bC-8", "rH-9", "rD-8", "bS-8", "bC-10", "rH-10"});
  Open(0, 1000);
  Chip(2);
  Deal();
  Press("Split");
  EXPECT_EQ(game().Split, 1);
  EXPECT_EQ(game().bet2, 100);
  EXPECT_EQ(game().bet1, 100);
  EXPECT_EQ(game().myMoney, 800);
  EXPECT_EQ(h.text("betText2"), "100");
  EXPECT_EQ(game().myCards.size(), 1u);
  EXPECT_EQ(game().myCards2.size(), 1u);
  h.advance(1.1);
  EXPECT_FLOAT_EQ(game().myCards[0]->transform().position().x, -1.0f);
  EXPECT_FLOAT_EQ(game().myCards2[0]->transform().position().x, 1.5f);
  ASSERT_TRUE(game().betSprite2->sprite());
  EXPECT_EQ(game().betSprite2->sprite(), game().betSprite1->sprite());
  EXPECT_FALSE(game().betSprite->sprite());
}

TEST_F(TableTest, TheSecondHandMayDoubleAfterHits) {
  Shoe(0, {"bC-8", "rH-9", "rD-8", "bS-8", "bC-10", "rH-2", "bS-2", "rD-10", "bC-K"});
  Open(0, 1000);
  Chip(2);
  Deal();
  // Hand 1: 8 + 10, stands. Hand 2: 8 + 2, hit 2, then doubles to 22.
  PlayHand(h, {"Split", "Stay", "Hit", "Double"});
  EXPECT_EQ(game().myMoney, 1000 - 300 + 200);  // 18 beats the dealer's 17; hand 2 busts
}

// Mend: each split starts both hands' results afresh. A busted first hand keeps its stood mark
// through a dealer bust; the next split's first-hand draw must still hold the table in Wait.
TEST_F(TableTest, AnEarlierSplitDoesNotSkipTheNextSplitsWait) {
  Shoe(0, {"bC-8", "rH-6", "rD-8", "bS-10", "bC-6", "rH-10", "rD-9", "bS-K",  // first split
           "bC-9", "rH-10", "rD-9", "bS-7", "bC-1", "rH-7"});                 // second split
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Split", "Hit", "Stay"});
  ASSERT_EQ(game().status1, Game::Status1::Result1);  // stale from the busted first hand
  BettingOpen();
  Deal();
  Press("Split");
  bool waited = false;
  ASSERT_TRUE(Until([&] {
    if (game().myCards.size() == 2)
      waited = game().status == Status::Wait;
    return game().myCards.size() == 2;
  }));
  EXPECT_TRUE(waited);
  // And the drawn ace is counted soft, not as a stood hand.
  ASSERT_TRUE(Until([&] { return game().status == Status::Ready; }, 3.0));
  EXPECT_EQ(h.text("myScoreText"), "10/20");
}

}  // namespace
}  // namespace velmora::table_test
