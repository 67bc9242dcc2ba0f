// Longs in the preference store, kept as decimal text (the store holds 32-bit ints only), and
// the timers' stored starts in that form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/store/preference_store.hpp"

namespace velmora {

class PlayerPrefsExtensions {
 public:
  // The last tick the timestamps can name: the end of 31 December 9999.
  static constexpr int64_t kLastTimestampTick = 3155378975999999999;

  static bool HasKey(const engine::PreferenceStore& prefs, const std::string& key);
  // The stored text as a signed 64-bit integer; 0 when it does not read as one (logged).
  static int64_t GetLong(const engine::PreferenceStore& prefs, const std::string& key);
  static void SetLong(engine::PreferenceStore& prefs, const std::string& key, int64_t value);
  static void RemoveKey(engine::PreferenceStore& prefs, const std::string& key);

  // A stored start in UTC ticks. One that does not parse, or lies before year 1 or after year
  // 9999, reads as tick 0 (logged), so the period it starts is over at once.
  static int64_t GetTimestamp(const engine::PreferenceStore& prefs, const std::string& key);
  // Any clock reading held to the ticks a timestamp can name, so that spans between two of
  // them always fit in 64 bits.
  static int64_t ClampTimestamp(int64_t ticks);
};

}  // namespace velmora
