// Where the cards of a hand lie: the table's own slots while a hand fits, a tighter fan once it
// would leave its lane.
#include "table/HandFan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

void ExpectSlots(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "card " << i;
}

TEST(HandFanTest, ShortHandsKeepTheTablesSlots) {
  // The deal's slots; each draw lands 0.25 right of the last card while the others slide left.
  ExpectSlots(HandSlots(kPlayerHand, 2), {-0.35f, -0.05f});
  ExpectSlots(HandSlots(kPlayerHand, 3), {-0.43f, -0.13f, 0.2f});
  ExpectSlots(HandSlots(kPlayerHand, 4), {-0.51f, -0.21f, 0.12f, 0.45f});
  ExpectSlots(HandSlots(kDealerHand, 3), {-0.39f, -0.09f, 0.2f});
  ExpectSlots(HandSlots(kDealerHand, 4), {-0.43f, -0.13f, 0.16f, 0.45f});
  ExpectSlots(HandSlots(kSplitHand1, 1), {-1.0f});
  ExpectSlots(HandSlots(kSplitHand2, 1), {1.5f});
  EXPECT_TRUE(HandSlots(kPlayerHand, 0).empty());
}

TEST(HandFanTest, SplitHandsGrowInsideTheirLanes) {
  // The first hand keeps its split slot as its left end; the second, at the window's edge,
  // moves left as a whole.
  ExpectSlots(HandSlots(kSplitHand1, 2), {-1.0f, -0.67f});
  const std::vector<float> second = HandSlots(kSplitHand2, 2);
  EXPECT_NEAR(second[1] - second[0], 0.33f, 1e-4f);
  EXPECT_FLOAT_EQ(second[1], kSplitHand2.lane.max_x);
}

TEST(HandFanTest, EveryHandStaysInItsLaneAndFansTighterOnceItFillsIt) {
  constexpr float kDrawStep = 0.33f;  // 0.25 right of the last card, the others 0.08 left
  for (const HandShape* shape : {&kPlayerHand, &kDealerHand, &kSplitHand1, &kSplitHand2}) {
    const float room = shape->lane.max_x - shape->lane.min_x;
    float widest_when_full = 0.0f;
    for (size_t cards = 1; cards <= 16; ++cards) {
      const std::vector<float> slots = HandSlots(*shape, cards);
      ASSERT_EQ(slots.size(), cards);
      float widest = 0.0f;
      for (size_t i = 0; i < cards; ++i) {
        EXPECT_GE(slots[i], shape->lane.min_x - 1e-5f) << cards << " cards, card " << i;
        EXPECT_LE(slots[i], shape->lane.max_x + 1e-5f) << cards << " cards, card " << i;
        if (i > 0) {
          EXPECT_GT(slots[i], slots[i - 1]) << cards << " cards, card " << i;
          widest = std::max(widest, slots[i] - slots[i - 1]);
        }
      }
      EXPECT_LE(widest, kDrawStep + 1e-5f) << cards << " cards";
      if (slots.back() - slots.front() >= room - 1e-4f) {
        if (widest_when_full > 0.0f) {
          EXPECT_LT(widest, widest_when_full) << cards << " cards";
        }
        widest_when_full = widest;
      }
    }
    EXPECT_GT(widest_when_full, 0.0f) << "sixteen cards never filled the lane";
  }
}

}  // namespace
}  // namespace velmora
