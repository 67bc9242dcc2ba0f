/*
 * Checks the count tag of each rank, their sum over a deck, and the true count, which divides the
 * running count by the decks left.
 */
#include "shared/hi_lo.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "shared/card_id.hpp"

namespace velmora {
namespace {

TEST(HiLoTest, TagsByRank) {
  const std::pair<const char*, int> cases[] = {
      {"1", -1}, {"2", 1}, {"3", 1},   {"4", 1},  {"5", 1},  {"6", 1},  {"7", 0},
      {"8", 0},  {"9", 0}, {"10", -1}, {"J", -1}, {"Q", -1}, {"K", -1}, {"X", 0},
  };
  for (const auto& [rank, tag] : cases) {
    EXPECT_EQ(HiLoTagOfRank(rank), tag) << rank;
  }
  // The tags from full ids are 1 - 1 + 1 + 0 = 1.
  EXPECT_EQ(HiLoTag("rH-5") + HiLoTag("bS-K") + HiLoTag("rD-6") + HiLoTag("bC-9"), 1);
}

TEST(HiLoTest, AWholeDeckCountsToZero) {
  int running = 0;
  for (const std::string& id : DeckOrder()) {
    running += HiLoTag(id);
  }
  // In each suit the five ranks 2 to 6 cancel the five ranks 10, J, Q, K and 1.
  EXPECT_EQ(running, 0);
}

// The divisor is whole decks, so 103 cards count as one deck and 5 stays 5. Rounding goes towards
// minus infinity: -1 over four decks is -0.25 and shows -0.3.
TEST(HiLoTest, TrueCountIsRoundedDownToOneDecimalInSinglePrecision) {
  // running count, cards in the shoe, shown text
  const std::tuple<int, std::size_t, const char*> cases[] = {
      {3, 104, "1.5"},
      {-1, 208, "-0.3"},
      {5, 103, "5"},
      {-5, 104, "-2.5"},
      {7, 156, "2.3"},
      {0, 312, "0"},
      {-7, 156, "-2.4"},
      // Single precision: in double these would read 1.3 and -0.3.
      {7, 260, "1.4"},
      {-1, 260, "-0.2"},
      // Fewer than 52 cards: divided by one deck.
      {3, 51, "3"},
      {-4, 0, "-4"},
      {2, 45, "2"},
  };
  for (const auto& [running, cards, text] : cases) {
    SCOPED_TRACE(testing::Message() << running << " with " << cards << " cards");
    EXPECT_EQ(ComputeTrueCount(running, cards).text, text);
  }
}

TEST(HiLoTest, TrueCountKeepsTheScoreBeforeRounding) {
  // 156 cards are three decks, so the score stays 2.333... beside the shown 2.3.
  const TrueCount count = ComputeTrueCount(7, 156);
  EXPECT_FLOAT_EQ(count.score, 7.0f / 3.0f);
  EXPECT_FLOAT_EQ(count.shown, 2.3f);
}

}  // namespace
}  // namespace velmora
