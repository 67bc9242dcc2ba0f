// A particle burst: play, stop, a start colour and a start delay. The desktop renderer draws
// its particles; headless it only keeps its state.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  void Play();
  void Stop();
  bool is_playing() const { return playing_; }
  // Seconds since Play, counted in game time (0 while stopped).
  float playing_time() const;

  Color start_color = Color::White();
  float start_delay = 0.0f;
  float duration = 1.0f;
  int burst_count = 30;
  // Plays each time the system is enabled, as its object is shown again.
  bool play_on_awake = false;
  bool loop = false;

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  int64_t started_us_ = 0;
};

}  // namespace engine
