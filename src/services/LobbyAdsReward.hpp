// How the ad components pay the lobby's rewarded-ad chips (Lobby::AdsRewards0) without knowing
// the lobby's class. The lobby registers itself when it is created:
//
//   void Lobby::Awake() { LobbyAdsReward::Register(this, [this] { AdsRewards0(); }); }
//
// Like a static Instance, the first live lobby stays registered; one destroyed with its scene
// is replaced by the next that registers.
#pragma once

#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class LobbyAdsReward {
 public:
  static void Register(engine::Behaviour* lobby, std::function<void()> pay);
  // Pays on the registered lobby when it lives; false (nothing paid) when there is none.
  static bool Pay();
};

}  // namespace velmora
