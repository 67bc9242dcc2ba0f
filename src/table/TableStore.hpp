// Reading the table's stored ints: a key that holds another type reads as the default, as the
// store does, but says so in the log once, so a damaged store is visible.
#pragma once

#include <string>

#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"

namespace velmora {

inline int ReadStoredInt(const engine::PreferenceStore& prefs, const std::string& key,
                         int default_value) {
  const int value = prefs.GetInt(key, default_value);
  if (value == default_value && prefs.HasKey(key) &&
      prefs.GetInt(key, default_value + 1) != value) {
    // Not an int: every default comes back.
    engine::Log::Warning("\"" + key + "\" is not an int; using " + std::to_string(default_value) +
                         ".");
  }
  return value;
}

}  // namespace velmora
