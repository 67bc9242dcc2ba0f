/*
 * Plays a particle system on request and, from the 200th request on, stops it again straight away.
 */
#include "table/ChipParticle.hpp"

namespace velmora {

engine::Ref<ChipParticle> ChipParticle::Instance;

void ChipParticle::Awake() {
  if (!Instance)
    Instance = this;
}

void ChipParticle::particleChips() {
  if (!ps.Check("ChipParticle: ps"))
    return;
  ps->Play();
  const int before = timer++;
  if (before >= 199)
    ps->Stop();
}

}  // namespace velmora
