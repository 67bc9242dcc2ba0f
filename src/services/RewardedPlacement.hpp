// The rewarded placements: the Android placement id on every platform. Only a show of this
// placement watched to its end pays, at once, on the live target of the placement's class
// (Self::PayReward), right after the next ad was asked for; a show skipped or ended in any other
// state pays nothing and loads nothing.
#pragma once

#include <string>

#include "services/AdPlacement.hpp"

namespace velmora {

template <class Self>
class RewardedPlacement : public AdPlacement<Self> {
 public:
  using typename AdPlacement<Self>::LoadError;
  using typename AdPlacement<Self>::CompletionState;

  std::string _androidAdUnitId = settings::kRewardedPlacementAndroid;
  std::string _iOSAdUnitId = settings::kRewardedPlacementIos;

  void Awake() override { this->_adUnitId = _androidAdUnitId; }

  void OnAdLoaded(const std::string& id) { engine::Log::Info("Ad Loaded: " + id); }
  void OnAdFailedToLoad(const std::string& id, LoadError error, const std::string& message) {
    engine::Log::Warning("Error loading Ad Unit " + id + ": " +
                         std::string(engine::services::ToString(error)) + " - " + message);
  }
  void OnShowComplete(const std::string& id, CompletionState state) {
    if (id != this->_adUnitId || state != CompletionState::kCompleted)
      return;
    engine::Log::Info("Placement ads SDK rewarded ad completed");
    this->LoadAd();
    this->self()->PayReward();
  }
};

}  // namespace velmora
