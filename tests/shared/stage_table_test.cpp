/*
 * Pins the settings of each stage: chips, bet limit, art, shoe, reshuffle range and stored keys.
 * Lookup by index and validation of a stored stage share one fallback, stage 0, and both log a
 * line when they use it. Valid stages must pass validation silently.
 */
#include "shared/stage_table.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "log_capture.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(StageTableTest, ChipsAndLimitsFollowTheCasino) {
  const StageInfo& singapore = StageTable(0);
  EXPECT_EQ(singapore.casino, "Singapore");
  // Chip values and images are parallel lists: entry i of one belongs to entry i of the other, so
  // a new chip needs the same place in both.
  EXPECT_THAT(singapore.chip_values, ElementsAre(10, 50, 100, 250, 500));
  EXPECT_THAT(singapore.chip_images, ElementsAre("chip_sin_10", "chip_sin_50", "chip_sin_100",
                                                 "chip_sin_250", "chip_sin_500"));
  EXPECT_EQ(singapore.max_bet, 500);

  const StageInfo& macao = StageTable(1);
  EXPECT_EQ(macao.casino, "Macao");
  EXPECT_THAT(macao.chip_values, ElementsAre(100, 500, 1000, 2500, 5000));
  EXPECT_THAT(macao.chip_images, ElementsAre("chip_macao_100", "chip_macao_500", "chip_macao_1K",
                                             "chip_macao_2.5K", "chip_macao_5K"));
  EXPECT_EQ(macao.max_bet, 5000);

  const StageInfo& vegas = StageTable(2);
  EXPECT_EQ(vegas.casino, "Vegas");
  EXPECT_THAT(vegas.chip_values, ElementsAre(1000, 5000, 10000, 25000, 50000));
  // These names end in a small k where Macao's use a capital K, and the comparison is
  // case-sensitive.
  EXPECT_THAT(vegas.chip_images, ElementsAre("chip_vegas_1k", "chip_vegas_5k", "chip_vegas_10k",
                                             "chip_vegas_25k", "chip_vegas_50k"));
  EXPECT_EQ(vegas.max_bet, 50000);
}

TEST(StageTableTest, ArtShoeAndRulesPerStage) {
  // stage, background, dealer, full shoe, suffix, overlong, threshold, surrender, gate
  const std::tuple<int, const char*, const char*, int, const char*, OverlongShoe, int, int, bool,
                   int>
      rows[] = {
          {0, "bg_table_singapore", "dealer", 208, "/208", OverlongShoe::kReshuffleDue, 45, 55,
           false, 1},
          {1, "bg_table_macao", "dealer_lynn", 312, "/312", OverlongShoe::kPlayOn, 65, 75, false,
           2},
          {2, "bg_table_vegas", "dealer_amber", 312, "/312", OverlongShoe::kReshuffleDue, 65, 75,
           true, 5},
      };
  for (const auto& [stage, background, dealer, cards, suffix, overlong, low, high, surrender,
                    gate] : rows) {
    SCOPED_TRACE(stage);
    const StageInfo& info = StageTable(stage);
    EXPECT_EQ(info.stage, stage);
    EXPECT_EQ(info.table_background, background);
    EXPECT_EQ(info.dealer_portrait, dealer);
    // The size must be a whole number of decks, 4 * 52 = 208 or 6 * 52 = 312. The counter suffix
    // is checked as text of its own, so the two have to change together.
    EXPECT_EQ(info.full_shoe_size(), cards);
    EXPECT_EQ(info.shoe_counter_suffix, suffix);
    // Only stage 1 plays on with a shoe longer than its full size; the other two treat it as due
    // for a reshuffle.
    EXPECT_EQ(info.overlong_shoe, overlong);
    // The range is half open: 45 and 55 allow thresholds from 45 to 54.
    EXPECT_EQ(info.reshuffle_threshold.min_inclusive, low);
    EXPECT_EQ(info.reshuffle_threshold.max_exclusive, high);
    EXPECT_EQ(info.surrender_offered, surrender);
    EXPECT_EQ(info.level_gate, gate);
    // Compared through the key helpers, so a row cannot point at another stage's shoe or running
    // count.
    EXPECT_EQ(info.shoe_key, keys::ShoeKey(stage));
    EXPECT_EQ(info.running_count_key, keys::RunningCountKey(stage));
  }
  EXPECT_EQ(StageTable(0).unlock_notice_key, "");
  // The number in the notice key repeats the stage's level gate, 2 here and 5 for stage 2.
  EXPECT_EQ(StageTable(1).unlock_notice_key, "ISLEVEL2");
  EXPECT_EQ(StageTable(2).unlock_notice_key, "ISLEVEL5");
}

TEST(StageTableTest, MaximumBetIsTheLargestChip) {
  for (int stage = 0; stage < kStageCount; ++stage) {
    // The last chip is the largest only while the values stay in ascending order.
    EXPECT_EQ(StageTable(stage).max_bet, StageTable(stage).chip_values.back());
  }
}

TEST(StageTableTest, StoredStageOutsideTheTablesPlaysAsSingapore) {
  // These are one below the first stage, one past the last, and far outside.
  for (int stored : {-1, 3, 42}) {
    test_support::LogCapture log;
    EXPECT_EQ(ValidatedStage(stored), 0);
    EXPECT_EQ(log.line_count(), 1u);
    // The line has to quote the rejected number, as the returned 0 no longer shows it.
    EXPECT_THAT(log.text(), HasSubstr(std::to_string(stored)));
  }
  for (int stored : {0, 1, 2}) {
    test_support::LogCapture log;
    EXPECT_EQ(ValidatedStage(stored), stored);
    EXPECT_EQ(log.line_count(), 0u);
  }
}

TEST(StageTableTest, UnknownStageIndexGivesTheFirstRowAndAnError) {
  test_support::LogCapture log;
  // The row's own stage field proves that index 7 fell back to row 0.
  EXPECT_EQ(StageTable(7).stage, 0);
  EXPECT_EQ(log.line_count(), 1u);
}

}  // namespace
}  // namespace velmora
