/*
 * Ties the keys built from an index to the named constants for the same slot, so both ways reach
 * the same stored value. The index appears unchanged in the key: set 0 gives "Set_0_Completed".
 */
#include "shared/pref_keys.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(PrefKeysTest, NumberedKeysMatchTheirConstants) {
  EXPECT_EQ(keys::ShoeKey(0), keys::kCardDeck0);
  EXPECT_EQ(keys::ShoeKey(1), keys::kCardDeck1);
  EXPECT_EQ(keys::ShoeKey(2), keys::kCardDeck2);
  EXPECT_EQ(keys::RunningCountKey(0), keys::kCardCountingValue0);
  EXPECT_EQ(keys::RunningCountKey(2), keys::kCardCountingValue2);
  EXPECT_EQ(keys::BoxRemainingKey(1), keys::kBox1Remaining);
  EXPECT_EQ(keys::BoxRemainingKey(3), keys::kBox3Remaining);
  EXPECT_EQ(keys::SetCompletedKey(0), "Set_0_Completed");
  EXPECT_EQ(keys::SetCompletedKey(4), "Set_4_Completed");
}

}  // namespace
}  // namespace velmora
