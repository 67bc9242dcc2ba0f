// Callbacks handed to the online services that reach their component only while it lives: an
// answer that arrives after the component's scene unloaded is dropped, never called.
//
//   ads.LoadRewarded(id, {}, WhileAlive(this, [](AdsManager& self, auto ad, auto error) {...}));
#pragma once

#include <utility>

#include "platform/engine/object.hpp"

namespace velmora {

template <class T, class Action>
auto WhileAlive(T* component, Action action) {
  return [handle = engine::Ref<T>(component), action = std::move(action)](auto&&... arguments) {
    if (T* live = handle.get())
      action(*live, std::forward<decltype(arguments)>(arguments)...);
  };
}

}  // namespace velmora
