/*
 * Turns the system clock's time since the Unix epoch into 100 ns ticks counted from year 1.
 */
#include "platform/engine/time.hpp"

#include <chrono>

namespace engine {

int64_t SystemWallClock::UtcTicks() const {
  using namespace std::chrono;
  const auto since_epoch = system_clock::now().time_since_epoch();
  return kUnixEpochTicks + duration_cast<nanoseconds>(since_epoch).count() / 100;
}

}  // namespace engine
