/*
 * Creates one object per service component, then adds the gesture object after scanning the
 * engine's existing roots. The components are not linked to each other here: AdsInitializer, for
 * example, reaches the two placements through their Instance once the SDK has started.
 */
#include "scenes/menu/MenuServices.hpp"

#include "platform/engine/engine.hpp"
#include "services/AdsInitializer.hpp"
#include "services/AdsManager.hpp"
#include "services/AnalyticsBootstrap.hpp"
#include "services/DebugConsoleGesture.hpp"
#include "services/InterstitialAds.hpp"
#include "services/RewardReceiver.hpp"
#include "services/RewardedAds.hpp"
#include "services/ServiceSettings.hpp"
#include "services/updateBuild.hpp"

namespace velmora {

void BuildMenuServices(engine::Engine& engine) {
  engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  engine.CreateObject("RewardReceiver")->AddComponent<RewardReceiver>();
  auto* initializer = engine.CreateObject("AdsInitializer")->AddComponent<AdsInitializer>();
  // InitializeAds, called from Awake, reads the Android id and the test flag, so they have to be
  // filled before Awake runs.
  initializer->_androidGameId = settings::kAndroidGameId;
  initializer->_iOSGameId = settings::kIosGameId;
  initializer->_testMode = true;
  engine.CreateObject("RewardedAds")->AddComponent<RewardedAds>();
  engine.CreateObject("InterstitialAds")->AddComponent<InterstitialAds>();
  engine.CreateObject("AnalyticsBootstrap")->AddComponent<AnalyticsBootstrap>();
  engine.CreateObject("updateBuild")->AddComponent<updateBuild>();
  // The gesture of the first "Menu" stays for the whole run.
  bool gesture_exists = false;
  // The search goes below each root too, so a nested gesture also counts as present.
  for (const auto& root : engine.roots())
    gesture_exists = gesture_exists || root->GetComponentInChildren<DebugConsoleGesture>(true);
  if (!gesture_exists)
    engine.CreateObject("DebugConsoleGesture")->AddComponent<DebugConsoleGesture>();
}

}  // namespace velmora
