/*
 * Matches experience against half-open ranges; values below 1, from 400 to 2999 and from 9900 up
 * fall in none and return nullopt.
 */
#include "legacy_table/LegacyLevelBand.hpp"

namespace velmora {

std::optional<LegacyLevelBand> FindLegacyLevelBand(int xp) {
  if (xp >= 1 && xp < kLegacyLevel2Xp)
    return LegacyLevelBand{1, kLegacyLevel2Xp, false};
  if (xp >= kLegacyLevel2Xp && xp < 400)
    return LegacyLevelBand{2, kLegacyLevel3Xp, true};
  if (xp >= kLegacyLevel4Xp && xp < 9900)
    return LegacyLevelBand{4, kLegacyLevel5Xp, true};
  return std::nullopt;
}

}  // namespace velmora
