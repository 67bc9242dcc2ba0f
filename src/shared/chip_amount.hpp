// Chip amounts are 32-bit; a balance that would pass the limits stops at them instead of
// wrapping round to a huge loss or gain.
#pragma once

#include <cstdint>
#include <limits>

namespace velmora {

constexpr int32_t SaturateToChips(int64_t amount) {
  if (amount > std::numeric_limits<int32_t>::max()) {
    return std::numeric_limits<int32_t>::max();
  }
  if (amount < std::numeric_limits<int32_t>::min()) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(amount);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  return SaturateToChips(int64_t{a} + int64_t{b});
}

constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) {
  return SaturateToChips(int64_t{a} - int64_t{b});
}

}  // namespace velmora
