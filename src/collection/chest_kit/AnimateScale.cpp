/*
 * Runs the growth as a routine that samples the curve each frame and blends the two scales by the
 * result. One handle tracks it, so a restart stops the old routine before both could write the
 * scale.
 */
#include "collection/chest_kit/AnimateScale.hpp"

#include "platform/engine/engine.hpp"

namespace chest_kit {

void AnimateScale::StartAnimation(float delay) {
  if (running_)
    StopRoutine(running_);
  transform().set_local_scale(startScale);
  running_ = StartRoutine(Grow(delay));
}

bool AnimateScale::is_animating() const {
  return running_ && IsRunning(running_);
}

// Keys must be in ascending time; outside them the nearest end value holds. With the default
// curve, 0.24 lies halfway between 0.18 and 0.3, giving 1.06.
float AnimateScale::Evaluate(float time) const {
  if (curve.empty())
    return 1.0f;
  if (time <= curve.front().time)
    return curve.front().value;
  for (size_t i = 1; i < curve.size(); ++i) {
    if (time <= curve[i].time) {
      const CurveKey& a = curve[i - 1];
      const CurveKey& b = curve[i];
      const float span = b.time - a.time;
      return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return curve.back().value;
}

engine::Routine AnimateScale::Grow(float delay) {
  co_await engine::Wait(delay);
  const float end = curve.empty() ? 0.0f : curve.back().time;
  float time = 0.0f;
  while (true) {
    transform().set_local_scale(engine::Vec3::Lerp(startScale, endScale, Evaluate(time)));
    // Tested after the scale is set, so the last key's value is applied even when a long frame
    // jumps past it.
    if (time >= end)
      break;
    co_await engine::NextFrame();
    time += engine().time().delta_time();
  }
}

}  // namespace chest_kit
