// What every placement of the placement ads SDK shares: one placement id, loaded and shown on
// request, with the placement as the SDK's load and show listener. The answers reach the
// placement's own handlers (Self::OnAdLoaded, OnShowComplete, ...) only while it lives.
#pragma once

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "services/ServiceSettings.hpp"
#include "services/WhileAlive.hpp"

namespace velmora {

// Runs one ad placement through the SDK with static dispatch: LoadAd and ShowAd fill a listener
// whose callbacks call handlers on Self, so no virtual methods are needed. Self must supply
// OnAdLoaded, OnAdFailedToLoad and OnShowComplete, which have no default here. Both methods look
// the SDK up afresh and stop after a warning when there is none.
template <class Self>
class AdPlacement : public engine::InstanceBehaviour<Self> {
 public:
  using LoadError = engine::services::PlacementLoadError;
  using ShowError = engine::services::PlacementShowError;
  using CompletionState = engine::services::ShowCompletionState;

  std::string _adUnitId;  // the placement in use, chosen at creation

  // Returns without waiting for the ad; the result comes through the listener. _adUnitId goes to
  // the SDK as it stands, so it must be set before the call.
  void LoadAd() {
    engine::Log::Info("Loading Ad: " + _adUnitId);
    engine::services::PlacementAds* sdk = Sdk();
    if (sdk == nullptr)
      return;
    engine::services::LoadListener listener;
    listener.loaded =
        WhileAlive(self(), [](Self& me, const std::string& id) { me.OnAdLoaded(id); });
    listener.failed = WhileAlive(
        self(), [](Self& me, const std::string& id, LoadError error, const std::string& message) {
          me.OnAdFailedToLoad(id, error, message);
        });
    sdk->Load(_adUnitId, std::move(listener));
  }

  // Does not check that a load has finished; a failure the SDK reports ends in OnShowFailure.
  void ShowAd() {
    engine::services::PlacementAds* sdk = Sdk();
    if (sdk == nullptr)
      return;
    engine::services::ShowListener listener;
    listener.failed = WhileAlive(
        self(), [](Self& me, const std::string& id, ShowError error, const std::string& message) {
          me.OnShowFailure(id, error, message);
        });
    listener.started =
        WhileAlive(self(), [](Self& me, const std::string& id) { me.OnShowStart(id); });
    listener.clicked =
        WhileAlive(self(), [](Self& me, const std::string& id) { me.OnShowClick(id); });
    listener.completed =
        WhileAlive(self(), [](Self& me, const std::string& id, CompletionState state) {
          me.OnShowComplete(id, state);
        });
    sdk->Show(_adUnitId, std::move(listener));
  }

  // This default and the two below can be replaced by declaring a method of the same name in Self,
  // because the callbacks call through Self&.
  void OnShowFailure(const std::string& id, ShowError error, const std::string& message) {
    engine::Log::Warning("Error showing Ad Unit " + id + ": " +
                         std::string(engine::services::ToString(error)) + " - " + message);
  }
  void OnShowStart(const std::string&) {}
  void OnShowClick(const std::string&) {}

 protected:
  // Valid only while Self is the class that derives from AdPlacement<Self>; with another type the
  // cast would be undefined.
  Self* self() { return static_cast<Self*>(this); }

 private:
  // May return null, so callers must test the result. The this-> is needed because engine() comes
  // from a base that depends on the template parameter.
  engine::services::PlacementAds* Sdk() {
    if (auto* services = engine::services::PlatformServices::Of(this->engine()))
      return &services->placement_ads();
    engine::Log::Warning("No placement ads SDK in this build; " + _adUnitId + " is off");
    return nullptr;
  }
};

}  // namespace velmora
