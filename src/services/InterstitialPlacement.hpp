// The interstitial placements: the iOS placement id on an iPhone, else the Android one; every
// show, however it ended, loads the next ad.
#pragma once

#include <string>

#include "services/AdPlacement.hpp"

namespace velmora {

template <class Self>
class InterstitialPlacement : public AdPlacement<Self> {
 public:
  using typename AdPlacement<Self>::LoadError;
  using typename AdPlacement<Self>::CompletionState;

  std::string _androidAdUnitId = settings::kInterstitialPlacementAndroid;
  std::string _iOsAdUnitId = settings::kInterstitialPlacementIos;

  void Awake() override {
    const bool iphone = this->engine().application().platform() == engine::RuntimePlatform::kIPhone;
    this->_adUnitId = iphone ? _iOsAdUnitId : _androidAdUnitId;
  }

  void ShowAd() {
    engine::Log::Info("Showing Ad: " + this->_adUnitId);
    AdPlacement<Self>::ShowAd();
  }

  void OnAdLoaded(const std::string&) {}
  void OnAdFailedToLoad(const std::string& id, LoadError error, const std::string& message) {
    engine::Log::Warning("Error loading Ad Unit: " + id + " - " +
                         std::string(engine::services::ToString(error)) + " - " + message);
  }
  void OnShowComplete(const std::string&, CompletionState) {
    this->LoadAd();
    engine::Log::Info("보상지급");
  }
};

}  // namespace velmora
