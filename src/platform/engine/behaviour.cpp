/*
 * Forwards a component's requests to the engine, reached through its game object, where the
 * routine and invoke schedulers live. The component passes itself as owner, so its work can be
 * stopped as a group. game_object_ starts out null, so a constructor can't use these methods.
 */
#include "platform/engine/behaviour.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace engine {

Transform& Behaviour::transform() const {
  return game_object_->transform();
}
Engine& Behaviour::engine() const {
  return game_object_->engine();
}

void Behaviour::set_enabled(bool enabled) {
  // Setting the same value again runs no hook. The new value is stored before the engine is told,
  // because OnEnabledChanged reads it to choose between OnEnable and OnDisable.
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  engine().OnEnabledChanged(*this);
}

bool Behaviour::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && game_object_->active_in_hierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // enabled_ is not tested: a disabled component on an active object can still start routines.
  if (destroyed_ || !game_object_->active_in_hierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + game_object_->name() +
                 "' is inactive!");
    return {};
  }
  return engine().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  engine().routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
  engine().routines().StopAllOf(*this);
}
bool Behaviour::IsRunning(RoutineHandle handle) const {
  return engine().routines().IsRunning(handle);
}

void Behaviour::Invoke(std::string name, float delay_seconds, std::function<void()> action) {
  // The 0 is the repeat interval. InvokeRepeating keeps its own at 1 microsecond or more, so the
  // two kinds stay distinct.
  engine().invokes().Schedule(*this, std::move(name), SecondsToMicros(delay_seconds), 0,
                              std::move(action));
}

void Behaviour::InvokeRepeating(std::string name, float delay_seconds, float rate_seconds,
                                std::function<void()> action) {
  // A rate of zero would fire every frame for ever; treat it as the smallest step.
  const int64_t rate = std::max<int64_t>(1, SecondsToMicros(rate_seconds));
  engine().invokes().Schedule(*this, std::move(name), SecondsToMicros(delay_seconds), rate,
                              std::move(action));
}

void Behaviour::CancelInvoke(std::string_view name) {
  engine().invokes().Cancel(*this, name);
}
void Behaviour::CancelInvoke() {
  engine().invokes().CancelAllOf(*this);
}
bool Behaviour::IsInvoking(std::string_view name) const {
  return engine().invokes().IsInvoking(*this, name);
}

}  // namespace engine
