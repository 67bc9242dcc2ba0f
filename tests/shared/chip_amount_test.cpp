/*
 * Checks that adding and subtracting 32-bit chip amounts clamps at the type's limits instead of
 * wrapping round. Ordinary sums sit beside ones that would leave the range.
 */
#include "shared/chip_amount.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace velmora {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(ChipAmountTest, AdditionStopsAtTheLimits) {
  // kMin + kMax is -1 and fits, so opposite signs must not clamp.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {250, 150, 400},  {kMax - 10, 5, kMax - 5}, {kMax - 10, 50, kMax}, {kMax, kMax, kMax},
      {kMin, -1, kMin}, {kMin, kMax, -1},         {-100, 30, -70},
  };
  for (const auto& [a, b, sum] : cases) {
    EXPECT_EQ(SaturatingAdd(a, b), sum) << a << " + " << b;
  }
}

TEST(ChipAmountTest, SubtractionStopsAtTheLimits) {
  // 0 - kMin would be one more than kMax, so it clamps.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {400, 150, 250}, {kMin + 10, 50, kMin}, {kMax, -1, kMax}, {0, kMin, kMax}, {0, kMax, -kMax},
  };
  for (const auto& [a, b, difference] : cases) {
    EXPECT_EQ(SaturatingSubtract(a, b), difference) << a << " - " << b;
  }
}

}  // namespace
}  // namespace velmora
