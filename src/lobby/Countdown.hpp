// The one-second countdown both timers run against the wall clock: at most one per timer,
// however often it is asked for, with its first tick at once.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"

namespace velmora {

void RunCountdown(engine::Behaviour& owner, std::function<void()> tick);
void StopCountdown(engine::Behaviour& owner);

// Now by the wall clock, as a timestamp (held to the dates a timestamp can name).
int64_t NowTicks(engine::Engine& engine);
// What is left of a period of `duration` ticks that began at `start`; 0 or less once it is over.
int64_t TicksLeft(engine::Engine& engine, int64_t start, int64_t duration);

}  // namespace velmora
