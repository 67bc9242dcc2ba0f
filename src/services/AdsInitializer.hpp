// Starts the ads SDK of placements once per run and then loads the lobby's two placements
// (RewardedAds and InterstitialAds). A later scene's initializer finds the SDK started and does
// nothing.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/services/placement_ads.hpp"

namespace velmora {

class AdsInitializer : public engine::Behaviour {
 public:
  std::string _androidGameId;  // set by the scene
  std::string _iOSGameId;      // set by the scene; the Android id serves every platform
  bool _testMode = true;
  std::string _gameId;

  void Awake() override { InitializeAds(); }
  void InitializeAds();
  void OnInitializationComplete();
  void OnInitializationFailed(engine::services::PlacementInitializationError error,
                              const std::string& message);
};

}  // namespace velmora
