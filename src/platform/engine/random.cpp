/*
 * Draws numbers from a seeded generator unless scripted values are waiting, in which case those
 * are used up first and the generator does not advance. Seeding leaves the scripts in place.
 */
#include "platform/engine/random.hpp"

#include <algorithm>

namespace engine {

void Random::Seed(uint64_t seed) {
  generator_.seed(seed);
}

void Random::ClearScript() {
  scripted_ints_.clear();
  scripted_floats_.clear();
}

int Random::Range(int min_inclusive, int max_exclusive) {
  // An empty or reversed range uses up neither a scripted value nor a draw.
  if (max_exclusive <= min_inclusive)
    return min_inclusive;
  if (!scripted_ints_.empty()) {
    const int value = scripted_ints_.front();
    scripted_ints_.pop_front();
    return std::clamp(value, min_inclusive, max_exclusive - 1);
  }
  // Widening to 64 bits first keeps the difference from overflowing int, even for the full int
  // range. With 3 and 8 the span is 5, so a draw of 12 gives 3 + 2 = 5.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min_inclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw = generator_();
  while (draw >= limit)
    draw = generator_();
  return static_cast<int>(min_inclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float min_inclusive, float max_inclusive) {
  if (!scripted_floats_.empty()) {
    const float value = scripted_floats_.front();
    scripted_floats_.pop_front();
    return std::clamp(value, std::min(min_inclusive, max_inclusive),
                      std::max(min_inclusive, max_inclusive));
  }
  // 24 random bits over 2^24 - 1 reaches both ends.
  const float unit = static_cast<float>(generator_() >> 40) / static_cast<float>((1 << 24) - 1);
  return min_inclusive + (max_inclusive - min_inclusive) * unit;
}

// Also takes scripted floats, clamped to 0 and 1.
float Random::value() {
  return Range(0.0f, 1.0f);
}

}  // namespace engine
