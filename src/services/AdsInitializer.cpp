/*
 * Hands the SDK a game id, the test flag and a listener, then lets the answer decide what follows:
 * success loads the placements, failure is only logged. Both answers pass through WhileAlive, so
 * they are dropped once this component is gone.
 */
#include "services/AdsInitializer.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "services/InterstitialAds.hpp"
#include "services/RewardedAds.hpp"
#include "services/WhileAlive.hpp"

namespace velmora {

namespace gs = engine::services;

void AdsInitializer::InitializeAds() {
  _gameId = _androidGameId;
  gs::PlatformServices* services = gs::PlatformServices::Of(engine());
  if (services == nullptr) {
    engine::Log::Warning("AdsInitializer: no ads SDK in this build; ads are off");
    return;
  }
  gs::PlacementAds& sdk = services->placement_ads();
  // The listener is attached only past this point, so when the SDK is already started this
  // component triggers no placement loads.
  if (sdk.isInitialized() || !sdk.isSupported())
    return;
  gs::InitializationListener listener;
  listener.complete =
      WhileAlive(this, [](AdsInitializer& self) { self.OnInitializationComplete(); });
  listener.failed = WhileAlive(
      this, [](AdsInitializer& self, gs::PlacementInitializationError error,
               const std::string& message) { self.OnInitializationFailed(error, message); });
  sdk.Initialize(_gameId, _testMode, std::move(listener));
}

void AdsInitializer::OnInitializationComplete() {
  engine::Log::Info("Placement ads SDK initialization complete.");
  // Each Instance is tested on its own, so a scene that has just one of the two placements still
  // loads it.
  if (RewardedAds::Instance)
    RewardedAds::Instance->LoadAd();
  if (InterstitialAds::Instance)
    InterstitialAds::Instance->LoadAd();
}

void AdsInitializer::OnInitializationFailed(gs::PlacementInitializationError error,
                                            const std::string& message) {
  engine::Log::Error("Placement ads SDK initialization failed: " +
                     std::string(gs::ToString(error)) + " - " + message);
}

}  // namespace velmora
