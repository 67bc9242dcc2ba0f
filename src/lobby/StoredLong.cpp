/*
 * Carries 64-bit values through the store's string entries. TicksText writes what ParseTicks
 * reads, so a change to one form must be matched in the other or stored values no longer load.
 */
#include "lobby/StoredLong.hpp"

#include "shared/ticks.hpp"

namespace velmora {

bool StoredLong::HasKey(const engine::PreferenceStore& prefs, const std::string& key) {
  return prefs.HasKey(key);
}

int64_t StoredLong::GetLong(const engine::PreferenceStore& prefs, const std::string& key) {
  return ParseTicks(prefs.GetString(key, ""));
}

void StoredLong::SetLong(engine::PreferenceStore& prefs, const std::string& key, int64_t value) {
  prefs.SetString(key, TicksText(value));
}

void StoredLong::RemoveKey(engine::PreferenceStore& prefs, const std::string& key) {
  prefs.DeleteKey(key);
}

}  // namespace velmora
