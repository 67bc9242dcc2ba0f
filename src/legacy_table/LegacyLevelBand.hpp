// The practice table's level bands: the level follows the cumulative experience, and two bands
// pay 500 chips once per visit. Level 3 is never reached, and some bands keep whatever level was
// loaded (no band record for them).
#pragma once

#include <optional>

namespace velmora {

// The experience targets the table shows.
inline constexpr int kLegacyLevel2Xp = 100;
inline constexpr int kLegacyLevel3Xp = 1100;
inline constexpr int kLegacyLevel4Xp = 3000;
inline constexpr int kLegacyLevel5Xp = 9999;
inline constexpr int kLegacyLevelReward = 500;

struct LegacyLevelBand {
  int level;
  int target;     // shown as "xp/target"
  bool rewarded;  // pays kLegacyLevelReward the first time a visit finds it
};

// The band of `xp`; none where the level, the text and the reward are left as they are.
std::optional<LegacyLevelBand> FindLegacyLevelBand(int xp);

}  // namespace velmora
