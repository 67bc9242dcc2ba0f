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

// Frames without a change on screen before the loop rests (half a second at 60 Hz).
inline constexpr int kCalmFrames = 30;
// After a lone change while resting (a clock label ticking), the frames watched at the full rate
// for a follow-up before resting again.
inline constexpr int kSettleFrames = 6;

// The calm frames counted after a frame. Anything that wants every frame, or a change on screen,
// starts the count again; a lone change while resting only asks for the short watch, so a label
// that changes once a second does not keep the loop at full rate for half of every second.
int CalmFramesAfter(int calm_frames, bool drew, bool calm);

}  // namespace engine::sdl
