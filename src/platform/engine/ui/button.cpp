#include "platform/engine/ui/button.hpp"

#include <memory>

#include "platform/engine/game_object.hpp"

namespace engine {
namespace {

bool DestroyPending(const GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    if (node->destroy_pending())
      return true;
  }
  return false;
}

}  // namespace

bool Button::can_click() const {
  return interactable_ && lifetime()->alive && is_active_and_enabled() &&
         !DestroyPending(game_object());
}

void Button::Press() {
  if (!can_click())
    return;
  pressed_ = true;
  if (on_press) {
    // The callback may destroy us; keep it alive while it runs.
    const auto callback = on_press;
    callback();
  }
}

void Button::Release(bool inside) {
  Finish(inside);
}

bool Button::Finish(bool inside) {
  if (!pressed_)
    return false;
  pressed_ = false;
  // A callback may destroy this button outright (a scene load); the token tells us to stop.
  const std::shared_ptr<detail::Lifetime> alive = lifetime();
  if (on_release) {
    const auto callback = on_release;
    callback();
    if (!alive->alive)
      return false;
  }
  if (!inside || !can_click())
    return false;
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners)
    listener.run();
  return true;
}

bool Button::Click() {
  if (!can_click())
    return false;
  const std::shared_ptr<detail::Lifetime> alive = lifetime();
  Press();
  if (!alive->alive)
    return false;
  return Finish(true);
}

Color Button::current_tint() const {
  if (!interactable_)
    return disabled_color;
  return pressed_ ? pressed_color : normal_color;
}

}  // namespace engine
