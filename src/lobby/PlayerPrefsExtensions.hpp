// Longs in the preference store (the four operations of StoredLong), and the timers' stored
// starts in that form.
#pragma once

#include <cstdint>
#include <string>

#include "lobby/StoredLong.hpp"

namespace velmora {

class PlayerPrefsExtensions : public StoredLong {
 public:
  // The last tick the timestamps can name: the end of 31 December 9999.
  static constexpr int64_t kLastTimestampTick = 3155378975999999999;

  // A stored start in UTC ticks. One that does not parse, or lies before year 1 or after year
  // 9999, reads as tick 0 (logged), so the period it starts is over at once.
  static int64_t GetTimestamp(const engine::PreferenceStore& prefs, const std::string& key);
  // Any clock reading held to the ticks a timestamp can name, so that spans between two of
  // them always fit in 64 bits.
  static int64_t ClampTimestamp(int64_t ticks);
};

}  // namespace velmora
