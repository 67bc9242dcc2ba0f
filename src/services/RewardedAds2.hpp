// The table's rewarded placement for the level reward: a show watched to its end pays the
// pending level reward twice.
#pragma once

#include "services/RewardedPlacement.hpp"
#include "table/Game.hpp"

namespace velmora {

class RewardedAds2 : public RewardedPlacement<RewardedAds2> {
 public:
  void PayReward() {
    if (Game::Instance)
      Game::Instance->_AdsRewards2();
  }
};

}  // namespace velmora
