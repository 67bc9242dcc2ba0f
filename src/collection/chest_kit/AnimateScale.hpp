// Grows its object from a start scale to an end scale along a curve, after a delay.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/routine.hpp"

namespace chest_kit {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;  // 0 the start scale, 1 the end scale
};

class AnimateScale : public engine::Behaviour {
 public:
  engine::Vec3 startScale{0.0f, 0.0f, 0.0f};
  engine::Vec3 endScale{1.0f, 1.0f, 1.0f};
  // A pop: past the end scale and back. Linear between keys.
  std::vector<CurveKey> curve = {{0.0f, 0.0f}, {0.18f, 1.12f}, {0.3f, 1.0f}};

  // The start scale at once; after `delay` seconds the growth, each frame, until the curve's
  // last key time. A new start replaces one still running.
  void StartAnimation(float delay);
  bool is_animating() const;
  float Evaluate(float time) const;

 private:
  engine::Routine Grow(float delay);

  engine::RoutineHandle running_;
};

}  // namespace chest_kit
