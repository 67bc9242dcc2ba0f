/*
 * Keeps a playing flag and a start time, from which elapsed game time is computed on demand.
 */
#include "platform/engine/render/particle_system.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  started_us_ = engine().time().now_us();
}

void ParticleSystem::Stop() {
  playing_ = false;
}

float ParticleSystem::playing_time() const {
  return playing_ ? MicrosToSeconds(engine().time().now_us() - started_us_) : 0.0f;
}

void ParticleSystem::OnEnable() {
  if (play_on_awake)
    Play();
}

void ParticleSystem::Update() {
  // The delay counts too: 0.5 plus a duration of 1 ends at 1.5 seconds.
  if (playing_ && !loop && playing_time() >= start_delay + duration)
    playing_ = false;
}

}  // namespace engine
