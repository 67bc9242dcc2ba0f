// Keys, touches and mouse buttons for the current frame. Events are queued by the front end or
// the harness and become this frame's snapshot at the start of the frame.
#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

enum class Key { kReturn, kSpace, kEscape, kBackspace, kUp, kDown, kLeft, kRight, kCount };
enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int finger_id = 0;
  Vec2 position;  // screen pixels, origin at the lower left
  TouchPhase phase = TouchPhase::kBegan;
};

class Input {
 public:
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButtonDown(int button) const {
    return ButtonIndex(button) >= 0 && mouse_[button].down;
  }
  bool GetMouseButton(int button) const { return ButtonIndex(button) >= 0 && mouse_[button].held; }
  bool GetMouseButtonUp(int button) const { return ButtonIndex(button) >= 0 && mouse_[button].up; }
  Vec2 mouse_position() const { return mouse_position_; }

  // Queued from any thread; applied by BeginFrame.
  void QueueKey(Key key, bool pressed);
  void QueueTouch(Touch touch);
  void QueueMouseButton(int button, bool pressed, Vec2 position);
  void QueueMouseMove(Vec2 position);

  // Turns queued events into this frame's snapshot.
  void BeginFrame();

 private:
  struct ButtonState {
    bool down = false;
    bool held = false;
    bool up = false;
  };
  struct Event {
    enum class Kind { kKey, kTouch, kMouseButton, kMouseMove } kind = Kind::kKey;
    Key key = Key::kReturn;
    bool pressed = false;
    int button = 0;
    Touch touch;
  };

  static int Index(Key key) { return static_cast<int>(key); }
  static int ButtonIndex(int button) { return button >= 0 && button < 3 ? button : -1; }

  std::array<ButtonState, static_cast<int>(Key::kCount)> keys_{};
  std::array<ButtonState, 3> mouse_{};
  Vec2 mouse_position_;
  std::vector<Touch> touches_;
  std::mutex mutex_;
  std::vector<Event> queued_;
};

}  // namespace engine
