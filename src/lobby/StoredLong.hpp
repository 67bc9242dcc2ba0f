// Longs in the preference store, kept as decimal text (the store holds 32-bit ints only): the
// four operations that both preference helpers offer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/store/preference_store.hpp"

namespace velmora {

class StoredLong {
 public:
  static bool HasKey(const engine::PreferenceStore& prefs, const std::string& key);
  // The stored text as a signed 64-bit integer; 0 when it does not read as one (logged).
  static int64_t GetLong(const engine::PreferenceStore& prefs, const std::string& key);
  static void SetLong(engine::PreferenceStore& prefs, const std::string& key, int64_t value);
  static void RemoveKey(engine::PreferenceStore& prefs, const std::string& key);
};

}  // namespace velmora
