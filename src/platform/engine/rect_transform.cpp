/*
 * Derives a UI object's size and local position from its anchors and the parent's rectangle.
 * Nothing is cached: each query recurses up the chain of rect parents, so a change to a parent
 * shows at once in its children.
 */
#include "platform/engine/rect_transform.hpp"

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& transform) {
  const Transform* up = transform.parent();
  return up != nullptr && up->is_rect() ? static_cast<const RectTransform*>(up) : nullptr;
}

}  // namespace

// A parent 200 wide with anchors 0 to 1 and a size delta of -20 gives 180. With equal anchors, or
// no rect parent, the size is the delta alone.
Vec2 RectTransform::size() const {
  const RectTransform* up = ParentRect(*this);
  const Vec2 parent_size = up ? up->size() : Vec2{};
  return {parent_size.x * (anchor_max.x - anchor_min.x) + size_delta.x,
          parent_size.y * (anchor_max.y - anchor_min.y) + size_delta.y};
}

Rect RectTransform::rect() const {
  const Vec2 extent = size();
  return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* up = ParentRect(*this);
  if (up == nullptr)
    return {};
  const Rect parent_rect = up->rect();
  // The pivot picks a point between the anchors: with anchors 0.25 and 0.75, a pivot of 0.5 gives
  // 0.5.
  const float ax = anchor_min.x + (anchor_max.x - anchor_min.x) * pivot.x;
  const float ay = anchor_min.y + (anchor_max.y - anchor_min.y) * pivot.y;
  return {parent_rect.x + parent_rect.width * ax, parent_rect.y + parent_rect.height * ay};
}

Vec3 RectTransform::local_position() const {
  const Vec2 reference = AnchorReference();
  return {reference.x + anchored_position.x, reference.y + anchored_position.y, depth_};
}

void RectTransform::set_local_position(Vec3 position) {
  const Vec2 reference = AnchorReference();
  anchored_position = {position.x - reference.x, position.y - reference.y};
  depth_ = position.z;
}

// Leaves the pivot and depth_ as they are.
void RectTransform::StretchToParent() {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  size_delta = {0.0f, 0.0f};
  anchored_position = {0.0f, 0.0f};
}

}  // namespace engine
