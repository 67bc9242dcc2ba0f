// The transform of a UI object: anchors inside the parent's rectangle, a pivot, an anchored
// position and a size delta, with the standard meaning of each.
#pragma once

#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"

namespace engine {

class RectTransform : public Transform {
 public:
  using Transform::Transform;

  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position;
  Vec2 size_delta{100.0f, 100.0f};

  bool is_rect() const override { return true; }

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  Vec2 size() const;
  // The local position follows from the anchors; setting it moves the anchored position.
  Vec3 local_position() const override;
  void set_local_position(Vec3 position) override;

  // Stretches to fill the parent (anchors 0..1, no size delta).
  void StretchToParent();

 private:
  Vec2 AnchorReference() const;  // the anchor point in the parent's local space
  float depth_ = 0.0f;
};

}  // namespace engine
