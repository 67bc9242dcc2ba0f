// The base of every component: lifecycle hooks called by the engine, an enabled flag, and the
// timed work a component owns (routines and invokes).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  // Hooks, in lifecycle order. Awake runs once the object is first active; Start once before
  // its first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame calls these only on classes that declare them (see FrameHooksOf), so an override
  // may call the base hook freely.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  GameObject& game_object() const { return *game_object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;

  // Routines: run synchronously up to their first suspension. Starting one while the object is
  // inactive logs and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

  // Invokes fire in the invoke phase; deactivation does not stop them, destruction does.
  void Invoke(std::string name, float delay_seconds, std::function<void()> action);
  void InvokeRepeating(std::string name, float delay_seconds, float rate_seconds,
                       std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Engine;
  friend class GameObject;
  template <class T>
  friend class InstanceBehaviour;

  // Runs right before Awake; InstanceBehaviour uses it to fill its `Instance`.
  virtual void RegisterInstance() {}

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroy_pending_ = false;
  bool overrides_update_ = true;
  bool overrides_late_update_ = true;
};

// The per-frame hooks a component class declares, itself or through a base between it and
// Behaviour. Read from the type when the component is added, never by calling a hook; the frame
// skips the empty ones. A name whose address cannot be taken here (overloaded, or private)
// counts as declared: such a hook is simply called.
struct FrameHooks {
  bool update = true;
  bool late_update = true;
};

template <class T>
constexpr FrameHooks FrameHooksOf() {
  FrameHooks hooks;
  if constexpr (requires { &T::Update; })
    hooks.update = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
  if constexpr (requires { &T::LateUpdate; })
    hooks.late_update = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
  return hooks;
}

}  // namespace engine
