#include "lobby/Countdown.hpp"

#include <utility>

#include "lobby/PlayerPrefsExtensions.hpp"

namespace velmora {
namespace {

constexpr char kCountdown[] = "Countdown";
constexpr float kUpdateInterval = 1.0f;

}  // namespace

void RunCountdown(engine::Behaviour& owner, std::function<void()> tick) {
  if (!owner.IsInvoking(kCountdown))
    owner.InvokeRepeating(kCountdown, 0.0f, kUpdateInterval, std::move(tick));
}

void StopCountdown(engine::Behaviour& owner) {
  owner.CancelInvoke(kCountdown);
}

int64_t NowTicks(engine::Engine& engine) {
  return PlayerPrefsExtensions::ClampTimestamp(engine.wall_clock().UtcTicks());
}

// Both ends lie within the timestamps' range, so neither difference can overflow.
int64_t TicksLeft(engine::Engine& engine, int64_t start, int64_t duration) {
  return duration - (NowTicks(engine) - start);
}

}  // namespace velmora
