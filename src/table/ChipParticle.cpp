/*
 * Plays the particles, then stops them again in the same call once 199 counted calls have gone
 * before.
 */
#include "table/ChipParticle.hpp"

namespace velmora {

void ChipParticle::particleChips() {
  if (!ps.Check("ChipParticle: ps"))
    return;
  ps->Play();
  const int before = timer++;
  if (before >= 199)
    ps->Stop();
}

}  // namespace velmora
