/*
 * Runs a repeating named invoke on the owning behaviour and supplies the stored start it counts
 * from. The time left is worked out afresh from the wall clock at each tick, so a late tick causes
 * no drift.
 */
#include "lobby/Countdown.hpp"

#include <utility>

#include "lobby/PlayerPrefsExtensions.hpp"
#include "platform/engine/log.hpp"
#include "shared/format.hpp"
#include "shared/ticks.hpp"

namespace velmora {
namespace {

constexpr char kCountdown[] = "Countdown";
constexpr float kUpdateInterval = 1.0f;

}  // namespace

// The reference `start` is captured, not copied, so it must outlive the countdown. A call while
// one is running returns at once and ignores its new arguments.
void RunCountdown(engine::Behaviour& owner, const int64_t& start, int64_t duration,
                  std::function<void(const std::string&)> show, std::function<void()> end) {
  if (owner.IsInvoking(kCountdown))
    return;
  engine::Engine& engine = owner.engine();
  owner.InvokeRepeating(
      kCountdown, 0.0f, kUpdateInterval,
      [&owner, &engine, &start, duration, show = std::move(show), end = std::move(end)] {
        // Both ends are timestamps, so neither difference can overflow.
        const int64_t left = duration - (NowTicks(engine) - start);
        if (left > 0) {
          show(FormatCountdown(left));
          return;
        }
        // Stopped before `end` runs, so that `end` is free to start another countdown.
        StopCountdown(owner);
        end();
      });
}

void StopCountdown(engine::Behaviour& owner) {
  owner.CancelInvoke(kCountdown);
}

int64_t NowTicks(engine::Engine& engine) {
  return PlayerPrefsExtensions::ClampTimestamp(engine.wall_clock().UtcTicks());
}

int64_t StoredOrNewStart(engine::Engine& engine, const std::string& key, const char* period) {
  engine::PreferenceStore& prefs = engine.prefs();
  if (PlayerPrefsExtensions::HasKey(prefs, key))
    return PlayerPrefsExtensions::GetTimestamp(prefs, key);
  const int64_t now = NowTicks(engine);
  PlayerPrefsExtensions::SetLong(prefs, key, now);
  engine::Log::Info(std::string("A new ") + period + " starts at " + TicksText(now));
  return now;
}

}  // namespace velmora
