// A button: click listeners (lambdas carry any arguments), press and release, interactable. A
// click reaches only an active, interactable button.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class Button : public Behaviour {
 public:
  using ListenerId = uint64_t;

  // The id lets the one who added a listener take it away again, leaving the others.
  ListenerId AddListener(std::function<void()> listener) {
    listeners_.push_back({++last_listener_id_, std::move(listener)});
    return last_listener_id_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listener_count() const { return listeners_.size(); }

  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }
  // Active in the hierarchy, enabled, interactable and neither destroyed nor about to be.
  bool can_click() const;

  // What a touch does: press on the way down (nothing when it cannot be clicked), release on
  // the way up, which clicks when the touch is still inside and the button can still be
  // clicked. Listeners run in the order added, from a copy: one may disable or destroy the
  // button or add listeners, which first hear the next click.
  void Press();
  void Release(bool inside);
  // Press and release at once; false (nothing happens) when the button cannot be clicked.
  bool Click();
  bool pressed() const { return pressed_; }

  // Colours the renderer tints the target graphic with.
  Color normal_color = Color::White();
  Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_color{0.6f, 0.6f, 0.6f, 0.5f};
  // Disabled when not interactable, else pressed while held, else normal.
  Color current_tint() const;

  // Extra callbacks on press and release (the table's hold-to-repeat buttons use them).
  std::function<void()> on_press;
  std::function<void()> on_release;

 private:
  bool Finish(bool inside);  // the release; true when the listeners ran

  struct Listener {
    ListenerId id;
    std::function<void()> run;
  };

  std::vector<Listener> listeners_;
  ListenerId last_listener_id_ = 0;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
