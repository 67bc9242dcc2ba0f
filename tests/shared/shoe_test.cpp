/*
 * Checks how a shoe, a plain vector of card ids, is built from whole decks, drawn from by
 * position, checked after loading and shown as a counter. A draw looks up the id at the position
 * but removes the first card with that id, so the order can differ from a plain erase while the
 * contents agree.
 */
#include "shared/shoe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "log_capture.hpp"
#include "shared/card_id.hpp"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ShoeTest, FullShoeRepeatsTheDeckOrderPerDeck) {
  // Stage 0 plays four decks of 52, stages 1 and 2 play six.
  const std::pair<int, std::size_t> sizes[] = {{0, 208}, {1, 312}, {2, 312}};
  for (const auto& [stage, size] : sizes) {
    const auto shoe = FullShoeForStage(stage);
    ASSERT_EQ(shoe.size(), size) << stage;
    EXPECT_EQ(shoe[0], "bC-1");
    EXPECT_EQ(shoe[51], "bS-K");
    EXPECT_EQ(shoe[52], "bC-1");  // the 53rd card starts the next deck
    EXPECT_EQ(shoe.back(), "bS-K");
    EXPECT_EQ(std::count(shoe.begin(), shoe.end(), "rH-7"), static_cast<std::ptrdiff_t>(size / 52));
  }
  EXPECT_TRUE(FullShoe(0).empty());
}

TEST(ShoeTest, TakeCardRemovesTheFirstCopyOfTheDrawnId) {
  std::vector<std::string> shoe{"bC-1", "rH-2", "bC-1", "rD-3"};
  // Position 2 holds the second bC-1, yet the copy at index 0 goes, which leaves rH-2 in front.
  EXPECT_EQ(TakeCard(shoe, 2), "bC-1");
  EXPECT_THAT(shoe, ElementsAre("rH-2", "bC-1", "rD-3"));
  // Three cards are left, so position 2 now means rD-3.
  EXPECT_EQ(TakeCard(shoe, 2), "rD-3");
  EXPECT_THAT(shoe, ElementsAre("rH-2", "bC-1"));
}

TEST(ShoeTest, TakingFromTheSecondDeckShiftsTheFirstDeck) {
  auto shoe = FullShoeForStage(0);
  EXPECT_EQ(TakeCard(shoe, 52), "bC-1");
  EXPECT_EQ(shoe.size(), 207u);
  EXPECT_EQ(shoe[0], "bC-2");
  EXPECT_EQ(shoe[51], "bC-1");  // the copy that was drawn at position 52 stays
}

TEST(ShoeTest, PositionOutsideTheShoeTakesNothing) {
  // With two cards, position 2 is the first one past the end.
  for (int position : {-1, 2, 100}) {
    test_support::LogCapture log;
    std::vector<std::string> shoe{"bC-1", "rH-2"};
    EXPECT_EQ(TakeCard(shoe, position), "");
    EXPECT_THAT(shoe, ElementsAre("bC-1", "rH-2"));
    EXPECT_EQ(log.line_count(), 1u);
  }
  test_support::LogCapture log;
  std::vector<std::string> empty;
  EXPECT_EQ(TakeCard(empty, 0), "");
}

TEST(ShoeTest, RemoveFirstCopyReportsAMissingId) {
  std::vector<std::string> shoe{"rH-2", "bS-K", "rH-2"};
  EXPECT_TRUE(RemoveFirstCopy(shoe, "rH-2"));
  EXPECT_THAT(shoe, ElementsAre("bS-K", "rH-2"));
  EXPECT_FALSE(RemoveFirstCopy(shoe, "bC-1"));
  EXPECT_THAT(shoe, ElementsAre("bS-K", "rH-2"));
}

TEST(ShoeTest, UnusableLoadedShoeIsReplacedByTheFullShoe) {
  // One unknown or blank id condemns the whole list; the good ids around it are not salvaged.
  const std::vector<std::string> unusable[] = {
      {},
      {"bC-1", "rH-2", "joker"},
      {"bC-1", ""},
  };
  for (const auto& loaded : unusable) {
    test_support::LogCapture log;
    const CheckedShoe checked = CheckLoadedShoe(loaded, 1);
    EXPECT_TRUE(checked.replaced);
    EXPECT_EQ(checked.shoe, FullShoeForStage(1));
    EXPECT_EQ(log.line_count(), 1u);
    // The log line must name the stored shoe that was replaced.
    EXPECT_THAT(log.text(), HasSubstr("carddeck1"));
  }
}

TEST(ShoeTest, UsableLoadedShoeIsKeptAsItIs) {
  std::vector<std::string> overlong = FullShoeForStage(1);
  // Growing from 312 to 400 appends 88 copies of bS-5: too long for the stage, but every id is
  // valid.
  overlong.resize(400, "bS-5");
  // Length and repeated ids are no reason to reject a shoe.
  const std::vector<std::string> usable[] = {{"rD-Q"}, {"bC-1", "bC-1", "bC-1"}, overlong};
  for (const auto& loaded : usable) {
    test_support::LogCapture log;
    const CheckedShoe checked = CheckLoadedShoe(loaded, 1);
    EXPECT_FALSE(checked.replaced);
    EXPECT_EQ(checked.shoe, loaded);
    EXPECT_EQ(log.line_count(), 0u);
  }
}

TEST(ShoeTest, CounterTextShowsTheFullShoeSize) {
  EXPECT_EQ(ShoeCounterText(208, 0), "208/208");
  EXPECT_EQ(ShoeCounterText(150, 1), "150/312");
  // The count is shown as it is, not capped at the full size.
  EXPECT_EQ(ShoeCounterText(400, 1), "400/312");
  EXPECT_EQ(ShoeCounterText(0, 2), "0/312");
}

}  // namespace
}  // namespace velmora
