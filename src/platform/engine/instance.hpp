// Components that others reach through a static `Instance`: derive from
// `InstanceBehaviour<T>` and `T::Instance` names the live one.
//
// The engine registers the component right before its Awake, replacing the previous value only
// when that is absent or was destroyed with its scene. Being a `Ref`, the field reads null once
// its object is gone; tests may assign it directly to stand in their own component.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace engine {

template <class T>
class InstanceBehaviour : public Behaviour {
 public:
  static inline Ref<T> Instance;

 private:
  void RegisterInstance() final {
    if (!Instance)
      Instance = static_cast<T*>(this);
  }
};

}  // namespace engine
