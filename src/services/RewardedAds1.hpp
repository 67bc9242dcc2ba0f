// The table's rewarded placement for chips: a show watched to its end pays 700 chips.
#pragma once

#include "services/RewardedPlacement.hpp"
#include "table/Game.hpp"

namespace velmora {

class RewardedAds1 : public RewardedPlacement<RewardedAds1> {
 public:
  void PayReward() {
    if (Game::Instance)
      Game::Instance->_AdsRewards();
  }
};

}  // namespace velmora
