/*
 * Collects input events under a mutex and, when a frame begins, folds them in arrival order into
 * the state the getters read. The Queue methods touch only queued_, and BeginFrame swaps that list
 * out under the lock, then applies it without holding the lock. The key, mouse and touch state is
 * therefore unguarded, and the getters must not run at the same time as BeginFrame.
 */
#include "platform/engine/input.hpp"

#include <algorithm>

namespace engine {

void Input::QueueKey(Key key, bool pressed) {
  std::lock_guard lock(mutex_);
  Event event;
  event.kind = Event::Kind::kKey;
  event.key = key;
  event.pressed = pressed;
  queued_.push_back(event);
}

void Input::QueueTouch(Touch touch) {
  std::lock_guard lock(mutex_);
  Event event;
  event.kind = Event::Kind::kTouch;
  event.touch = touch;
  queued_.push_back(event);
}

void Input::QueueMouseButton(int button, bool pressed, Vec2 position) {
  std::lock_guard lock(mutex_);
  Event event;
  event.kind = Event::Kind::kMouseButton;
  event.button = button;
  event.pressed = pressed;
  event.touch.position = position;
  queued_.push_back(event);
}

void Input::QueueMouseMove(Vec2 position) {
  std::lock_guard lock(mutex_);
  Event event;
  event.kind = Event::Kind::kMouseMove;
  event.touch.position = position;
  queued_.push_back(event);
}

void Input::BeginFrame() {
  std::vector<Event> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(queued_);
  }
  // down and up last for one frame, while held carries over until an event changes it.
  for (ButtonState& state : keys_)
    state.down = state.up = false;
  for (ButtonState& state : mouse_)
    state.down = state.up = false;
  // Ended touches leave; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCanceled;
  });
  for (Touch& touch : touches_)
    touch.phase = TouchPhase::kStationary;

  for (const Event& event : events) {
    switch (event.kind) {
      case Event::Kind::kKey: {
        ButtonState& state = keys_[Index(event.key)];
        // Only a change counts, so a repeated press gives no second down. A press and release in
        // the same batch leave down and up both true and held false.
        if (event.pressed && !state.held)
          state.down = true;
        if (!event.pressed && state.held)
          state.up = true;
        state.held = event.pressed;
        break;
      }
      case Event::Kind::kMouseButton: {
        // A button outside 0 to 2 drops the whole event, its position included.
        if (ButtonIndex(event.button) < 0)
          break;
        ButtonState& state = mouse_[event.button];
        if (event.pressed && !state.held)
          state.down = true;
        if (!event.pressed && state.held)
          state.up = true;
        state.held = event.pressed;
        mouse_position_ = event.touch.position;
        break;
      }
      case Event::Kind::kMouseMove:
        mouse_position_ = event.touch.position;
        break;
      case Event::Kind::kTouch: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& touch) {
          return touch.finger_id == event.touch.finger_id;
        });
        // There is one record per finger, and a later event replaces it whole, phase included.
        if (it == touches_.end()) {
          touches_.push_back(event.touch);
        } else {
          *it = event.touch;
        }
        break;
      }
    }
  }
}

}  // namespace engine
