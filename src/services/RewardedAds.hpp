// The lobby's rewarded placement: a show watched to its end pays the lobby's 700 chips.
#pragma once

#include "services/LobbyAdsReward.hpp"
#include "services/RewardedPlacement.hpp"

namespace velmora {

class RewardedAds : public RewardedPlacement<RewardedAds> {
 public:
  void PayReward() { LobbyAdsReward::Pay(); }
};

}  // namespace velmora
