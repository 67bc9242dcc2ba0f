/*
 * Holds ticks between 0 and kLastTimestampTick in two ways: a stored value outside the range
 * becomes 0, while a clock reading moves to the nearer bound.
 */
#include "lobby/PlayerPrefsExtensions.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"

namespace velmora {

int64_t PlayerPrefsExtensions::GetTimestamp(const engine::PreferenceStore& prefs,
                                            const std::string& key) {
  const int64_t ticks = GetLong(prefs, key);
  // Text that does not parse arrives from GetLong as 0 and passes this test.
  if (ticks < 0 || ticks > kLastTimestampTick) {
    engine::Log::Warning("\"" + key + "\" holds " + std::to_string(ticks) +
                         ", no date the game can use; reading tick 0.");
    return 0;
  }
  return ticks;
}

int64_t PlayerPrefsExtensions::ClampTimestamp(int64_t ticks) {
  return std::clamp<int64_t>(ticks, 0, kLastTimestampTick);
}

}  // namespace velmora
