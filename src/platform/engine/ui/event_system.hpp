// Turns the pointer (touch 0, or mouse button 0 when there is no touch) into button presses
// and drags. Put one on an object of the scene: its Update reads `engine().input()` each frame,
// so touches of a frame act in that frame's update phase. With several, only the first active
// one acts.
//
// - Raycast: screen pixels go to each root canvas's space (scaled and centred like the
//   renderer draws it). The topmost hit wins: canvases with a higher sorting order first, then
//   later in the hierarchy (drawn on top). Only active, enabled graphics that are raycast
//   targets count, and a scroll view's viewport clips what is inside it. A canvas nested in
//   another is part of its parent's order.
// - A touch's handler is the nearest button at or above the hit graphic; a hit with none (a
//   covering image) swallows the touch. A button that cannot be clicked ignores it.
// - Press on touch down; on touch up, release, and click when the touch is still over the same
//   button. Moving past `drag_threshold` pixels hands the touch to the nearest drag target at
//   or above the hit (scroll view, carousel): the button is released without a click and the
//   target gets the movement in canvas units until the touch ends.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class Button;
class Graphic;

class EventSystem : public Behaviour {
 public:
  float drag_threshold = 10.0f;  // screen pixels

  // The topmost raycast target under a screen point, or null.
  Graphic* Raycast(Vec2 screen_point) const;
  // Every raycast target under the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 screen_point) const;

  bool pointer_down() const { return pointer_.down; }
  Button* pressed_button() const { return pointer_.pressed.get(); }
  bool dragging() const { return pointer_.dragging; }

  void Update() override;
  void OnDisable() override;  // a touch in progress is cancelled (no click)

 private:
  enum class Source { kTouch, kMouse };
  struct Pointer {
    bool down = false;
    Source source = Source::kTouch;
    int finger_id = 0;
    Vec2 start;
    Vec2 last;
    Ref<Button> pressed;
    Ref<Behaviour> drag_target;
    bool dragging = false;
  };

  void ReadTouches();
  void ReadMouse();
  void Down(Source source, int finger_id, Vec2 position);
  void Move(Vec2 position);
  void Up(Vec2 position);
  void Cancel();

  Pointer pointer_;
};

}  // namespace engine
