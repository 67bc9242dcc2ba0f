// The draw: 10,000 seeded openings of each tier against the odds worked out from the tables by
// hand, the shape of every opening, the scripted edge of a grade roll and a bad index.
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "collection_fixture.hpp"
#include "platform/engine/log.hpp"

namespace velmora::collection_test {
namespace {

using Grades = std::array<double, 6>;  // index 1..5: expected cards of that grade per opening

// The expected number of cards of each grade in one opening, from first principles: every
// pattern of grade rolls that hit (a roll uniform on [0, 100] hits grade g with chance p/100),
// the grade pass taking one card per hit grade in grade order until the box is full, then the
// fill picking uniformly without repeats among the cards left.
Grades ExpectedGrades(const std::map<int, double>& chances, int item_count) {
  const std::array<int, 6> cards_of_grade{0, 10, 9, 7, 12, 7};
  Grades expected{};
  for (int pattern = 0; pattern < 32; ++pattern) {
    double chance = 1.0;
    std::array<int, 6> taken{};
    int count = 0;
    for (int grade = 1; grade <= 5; ++grade) {
      const bool hit = (pattern >> (grade - 1)) & 1;
      const auto listed = chances.find(grade);
      const double p = listed == chances.end() ? 0.0 : listed->second / 100.0;
      chance *= hit ? p : 1.0 - p;
      if (hit && count < item_count) {
        ++taken[grade];
        ++count;
      }
    }
    if (chance == 0.0)
      continue;
    const int left = 45 - count;
    const int fill = item_count - count;
    for (int grade = 1; grade <= 5; ++grade) {
      const double filled = fill * double(cards_of_grade[grade] - taken[grade]) / left;
      expected[grade] += chance * (taken[grade] + filled);
    }
  }
  return expected;
}

class DrawTest : public RoomTest {};

TEST_F(DrawTest, TenThousandSeededOpeningsOfEachTierMatchTheOddsOfTheTables) {
  Open();
  constexpr int kOpenings = 10000;
  // Each mean may stray four of its standard errors (from the sample's own spread) from the
  // expected value: a fault in a chance or a pass moves it by many more.
  constexpr double kStandardErrors = 4.0;
  const std::array<std::map<int, double>, 3> chances{{
      {{1, 100}, {2, 20}, {3, 10}, {4, 5}},
      {{1, 80}, {2, 50}, {3, 10}, {4, 5}, {5, 1}},
      {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}},
  }};
  const std::array<int, 3> item_counts{2, 3, 4};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE("tier " + std::to_string(index + 1));
    Grades sum{};
    Grades sum_of_squares{};
    for (int opening = 0; opening < kOpenings; ++opening) {
      auto drawn = room().OpenBox(index);
      ASSERT_TRUE(drawn);
      ASSERT_EQ(static_cast<int>(drawn->size()), item_counts[index]);
      std::set<int> distinct;
      Grades count{};
      for (const DrawnItemInfo& card : *drawn) {
        ASSERT_TRUE(card.Item);
        distinct.insert(card.Item->ItemID);
        count[card.Item->Grade] += 1.0;
      }
      ASSERT_EQ(distinct.size(), drawn->size()) << "an opening held a card twice";
      for (int grade = 1; grade <= 5; ++grade) {
        sum[grade] += count[grade];
        sum_of_squares[grade] += count[grade] * count[grade];
      }
    }
    const Grades expected = ExpectedGrades(chances[index], item_counts[index]);
    for (int grade = 1; grade <= 5; ++grade) {
      const double mean = sum[grade] / kOpenings;
      const double variance = sum_of_squares[grade] / kOpenings - mean * mean;
      const double tolerance = kStandardErrors * std::sqrt(variance / kOpenings) + 1e-9;
      EXPECT_NEAR(mean, expected[grade], tolerance) << "grade " << grade;
    }
  }
}

TEST_F(DrawTest, EachDrawnCardNamesItsSetAndPlaceAndTheGradePassComesFirstInGradeOrder) {
  Open();
  for (int opening = 0; opening < 200; ++opening) {
    auto drawn = room().OpenBox(2);
    ASSERT_TRUE(drawn);
    for (const DrawnItemInfo& card : *drawn) {
      EXPECT_EQ(card.Item->ItemID, collection::CardId(card.SetID, card.ItemIndex));
      const ItemSet& set = room().AllSets[static_cast<size_t>(card.SetID - 1)];
      EXPECT_EQ(set.Items[static_cast<size_t>(card.ItemIndex - 1)].ItemName, card.Item->ItemName);
    }
  }
  // Rolls for grades 2 and 4 hit, the others miss: those two cards lead, grade 2 first, and
  // the fill's two picks follow.
  h().engine().random().ScriptFloats({100, 0, 100, 0, 100});
  h().engine().random().ScriptInts({0, 0, 0, 0});
  auto drawn = room().OpenBox(2);
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn->size(), 4u);
  EXPECT_EQ((*drawn)[0].Item->ItemID, 105);  // the first grade-2 card, PERU
  EXPECT_EQ((*drawn)[1].Item->ItemID, 207);  // the first grade-4 card, EGYPT
  EXPECT_EQ((*drawn)[2].Item->ItemID, 101);  // the fill from the top of the table
  EXPECT_EQ((*drawn)[3].Item->ItemID, 102);
}

TEST_F(DrawTest, ATierOneRollOfExactlyOneHundredMissesEvenTheSureGrade) {
  Open();
  // Grade 1 misses at 100, grade 2 hits; the fill takes the first card of the table.
  h().engine().random().ScriptFloats({100, 0});
  h().engine().random().ScriptInts({0, 0});
  auto drawn = room().OpenBox(0);
  ASSERT_TRUE(drawn);
  ASSERT_EQ(drawn->size(), 2u);
  EXPECT_EQ((*drawn)[0].Item->Grade, 2);
  EXPECT_EQ((*drawn)[1].Item->ItemID, 101);
}

TEST_F(DrawTest, AnIndexOutsideTheThreeTiersDrawsNothing) {
  Open();
  for (int index : {-1, 3, 100}) {
    engine::Log::clear_capture();
    EXPECT_FALSE(room().OpenBox(index)) << index;
    EXPECT_NE(h().log_text().find("Invalid box index"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora::collection_test
