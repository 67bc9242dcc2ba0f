// Only what the free-chips timer calls; the full component comes with its own screen. Until a
// lobby is in the scene, Lobby::Instance reads null and the free-chips claim does nothing.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class Lobby : public engine::InstanceBehaviour<Lobby> {
 public:
  int32_t getMoney = 0;  // the lobby's copy of the balance

  void chipupdate(int currentScore, int targetScore, float waittime) {
    (void)currentScore;
    (void)targetScore;
    (void)waittime;
  }
  void ParticleSetON() {}
};

}  // namespace velmora
