// How long the desktop loop may rest after a frame in which nothing moved: until the next timed
// routine, invoke or delayed tween is due (in real time, at the current time scale), a quarter
// of a second while some routine wants every frame, and never longer than a second (Update
// hooks that watch the clock still run).
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace engine::sdl {

inline constexpr int64_t kPollingRestMicros = 250000;
inline constexpr int64_t kLongestRestMicros = 1000000;

// In real microseconds; 0 when something is due already.
int64_t RestMicros(Engine& engine);

}  // namespace engine::sdl
