// The one-second countdown both timers run against the wall clock: at most one per timer,
// however often it is asked for, with its first tick at once; and the period starts they keep
// in the preference store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"

namespace velmora {

// Counts down what is left of the period of `duration` ticks that began at `start` (read at
// every tick): `show` gets the "hh:mm:ss" text, and once nothing is left the countdown stops
// and `end` runs instead.
void RunCountdown(engine::Behaviour& owner, const int64_t& start, int64_t duration,
                  std::function<void(const std::string&)> show, std::function<void()> end);
void StopCountdown(engine::Behaviour& owner);

// Now by the wall clock, as a timestamp (held to the dates a timestamp can name).
int64_t NowTicks(engine::Engine& engine);

// The start stored under `key`, or, when there is none, now, stored there as the start of a new
// `period` (named in the log).
int64_t StoredOrNewStart(engine::Engine& engine, const std::string& key, const char* period);

}  // namespace velmora
