// A chip particle burst that stops playing after its 200th call.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/particle_system.hpp"

namespace velmora {

class ChipParticle : public engine::InstanceBehaviour<ChipParticle> {
 public:
  int timer = 0;

  void particleChips();
  void set_particle_system(engine::ParticleSystem* system) { ps = system; }

 private:
  engine::Ref<engine::ParticleSystem> ps;
};

}  // namespace velmora
