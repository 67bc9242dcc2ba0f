// A scroll view: a content rect moved inside a viewport rect by drags, along the axes allowed.
// The content never leaves a gap: it is clamped to cover the viewport on each scrolling axis,
// and content smaller than the viewport rests at its left or top edge. Clamping also runs
// each frame, so content that grows or shrinks stays in bounds.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/drag_target.hpp"

namespace engine {

class GameObject;
class RectTransform;

class ScrollView : public Behaviour, public DragTarget {
 public:
  // The moving rect; required (a missing content is logged and nothing scrolls).
  Ref<GameObject> content;
  // The visible window; this object when not set. Touches outside it reach nothing inside.
  Ref<GameObject> viewport;
  bool horizontal = true;
  bool vertical = true;

  // 0 shows the left edge, 1 the right; 0 shows the bottom, 1 the top (Unity's convention).
  // An axis whose content fits reads its start (x 0, y 1).
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 position);

  // Moves the content by `delta` canvas units on the allowed axes, then clamps it.
  void Scroll(Vec2 delta);
  // Puts the content back inside its bounds on the allowed axes.
  void ClampContent();
  // The viewport in canvas space.
  Rect ViewportRect() const;

  bool dragging() const { return dragging_; }
  void OnBeginDrag() override { dragging_ = true; }
  void OnDrag(Vec2 delta) override { Scroll(delta); }
  void OnEndDrag() override { dragging_ = false; }

  void LateUpdate() override { ClampContent(); }
  void OnDisable() override { dragging_ = false; }

 private:
  RectTransform* ContentRect() const;
  RectTransform* ViewRect() const;
  // Moves the content by a canvas-space offset.
  void Shift(RectTransform& content_rect, Vec2 offset);

  bool dragging_ = false;
};

}  // namespace engine
