/*
 * Turns the nearest due time into a real-time rest, and counts calm frames from the caller's
 * running total; neither function keeps state between calls.
 */
#include "platform/sdl/frame_rest.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween_manager.hpp"

namespace engine::sdl {

int64_t RestMicros(Engine& engine) {
  int64_t rest = engine.routines().WaitsEveryFrame() ? kPollingRestMicros : kLongestRestMicros;
  const float scale = engine.time().time_scale();
  if (scale <= 0.0f) {
    return rest;  // game time stands still: nothing timed comes due
  }
  const int64_t now = engine.time().now_us();
  for (const std::optional<int64_t>& due :
       {engine.routines().NextTimedDueUs(), engine.invokes().NextDueUs(),
        engine.tweens().NextDueUs()}) {
    if (due) {
      // Game time becomes real time: due in 100000 at scale 0.5 gives 200000. Rounding up avoids
      // waking just before it is due.
      rest = std::min(rest, int64_t(std::ceil(double(*due - now) / double(scale))));
    }
  }
  return std::max<int64_t>(rest, 0);
}

int CalmFramesAfter(int calm_frames, bool drew, bool calm) {
  if (!calm) {
    return 0;
  }
  if (!drew) {
    return calm_frames + 1;
  }
  // 30 - 6 = 24, so six calm frames reach the threshold again.
  return calm_frames >= kCalmFrames ? kCalmFrames - kSettleFrames : 0;
}

}  // namespace engine::sdl
