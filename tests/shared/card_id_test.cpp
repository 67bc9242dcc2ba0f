/*
 * Pins the text form of card ids, a suit code, a hyphen and a rank, and what the helpers derive
 * from it: deck position, rank, suit pieces and value. Malformed input gives an empty rank, a
 * refusal or zero.
 */
#include "shared/card_id.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "log_capture.hpp"

namespace velmora {
namespace {

// Thirteen cards to a suit, so a card sits at suit * 13 + rank - 1: the king of the fourth suit is
// at 3 * 13 + 12 = 51.
TEST(CardIdTest, DeckOrderRunsClubsHeartsDiamondsSpades) {
  const auto& deck = DeckOrder();
  EXPECT_EQ(deck[0], "bC-1");
  EXPECT_EQ(deck[9], "bC-10");
  EXPECT_EQ(deck[12], "bC-K");
  EXPECT_EQ(deck[13], "rH-1");
  EXPECT_EQ(deck[26], "rD-1");
  EXPECT_EQ(deck[39], "bS-1");
  EXPECT_EQ(deck[51], "bS-K");
}

TEST(CardIdTest, RankIsTheTextAfterTheHyphen) {
  EXPECT_EQ(RankOf("bC-1"), "1");
  EXPECT_EQ(RankOf("rH-10"), "10");
  EXPECT_EQ(RankOf("rD-Q"), "Q");
  EXPECT_EQ(RankOf("nohyphen"), "");
}

TEST(CardIdTest, OnlyTheFiftyTwoIdsAreCards) {
  for (const std::string& id : DeckOrder()) {
    EXPECT_TRUE(IsCardId(id)) << id;
  }
  // Near misses: ranks out of range, a leading zero, wrong case, a colour letter that does not fit
  // the suit, and stray spaces or hyphens.
  for (const char* text : {"", "bC", "bC-", "bC-0", "bC-11", "bC-01", "bC-j", "rC-1", "bH-1",
                           "BC-1", "bC1", "bC--1", "bC-1 ", " bC-1", "bC-10-"}) {
    EXPECT_FALSE(IsCardId(text)) << '"' << text << '"';
  }
}

TEST(CardIdTest, CardValues) {
  const std::pair<const char*, int> cases[] = {
      {"bC-1", 1},   {"rH-2", 2},  {"rD-5", 5},  {"bS-9", 9},
      {"bC-10", 10}, {"rH-J", 10}, {"rD-Q", 10}, {"bS-K", 10},
  };
  for (const auto& [id, value] : cases) {
    EXPECT_EQ(CardValue(id), value) << id;
  }
  EXPECT_TRUE(IsAce("rD-1"));
  // "10" also begins with 1, so the whole rank has to be compared.
  EXPECT_FALSE(IsAce("rD-10"));
}

TEST(CardIdTest, SplitsAtTheHyphens) {
  EXPECT_EQ(SplitCardId("bS-10"), (std::vector<std::string>{"bS", "10"}));
  EXPECT_EQ(SplitCardId("rH"), (std::vector<std::string>{"rH"}));
  // A trailing hyphen yields an empty last piece.
  EXPECT_EQ(SplitCardId("a-b-"), (std::vector<std::string>{"a", "b", ""}));
}

TEST(CardIdTest, UnknownRankCountsZeroWithALogLine) {
  test_support::LogCapture log;
  EXPECT_EQ(CardValue("bC-X"), 0);
  EXPECT_EQ(RankValue(""), 0);
  // One line per call: an unknown rank and an empty one are each logged once.
  EXPECT_EQ(log.line_count(), 2u);
}

}  // namespace
}  // namespace velmora
