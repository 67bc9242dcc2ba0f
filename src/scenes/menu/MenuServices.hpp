// The ads, analytics and developer components of the title menu's scene "Menu", added by its
// builder: the ad manager with its paid-event receiver, the placement SDK's start-up (test mode)
// with the lobby's rewarded and interstitial placements, the analytics start-up, the update
// check, and the debug-console gesture, which survives scene loads and so is made only when no
// earlier "Menu" made it.
//
// The title menu's own Save, Load and TestScene buttons belong to developer mode only
// (engine.application().developer_mode()): Save would replace a cloud save and TestScene opens
// a developer screen.
//
// Objects by name: "AdsManager", "RewardReceiver", "AdsInitializer", "RewardedAds",
// "InterstitialAds", "AnalyticsBootstrap", "updateBuild", "DebugConsoleGesture".
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

void BuildMenuServices(engine::Engine& engine);

}  // namespace velmora
