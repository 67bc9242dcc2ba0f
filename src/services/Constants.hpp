// The ad manager's ad units and the interstitial pacing.
#pragma once

#include "services/ServiceSettings.hpp"

namespace velmora {

class Constants {
 public:
  static constexpr const char* INTERSTITIAL_AD_UNIT_ID = settings::kInterstitialAdUnitId;
  static constexpr const char* REWARDED_AD_UNIT_ID = settings::kRewardedAdUnitId;
  // Counted hands between two interstitials.
  static constexpr int SHOW_INTERSTITIAL_AT = 20;
};

}  // namespace velmora
