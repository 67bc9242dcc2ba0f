/*
 * Lays elements out in a row and moves their shared parent so that one of them is in view. SnapTo
 * sets up a glide from the content's present position and Update carries it out frame by frame; a
 * drag cancels the glide, moves the content directly and ends in a new SnapTo. Positions come from
 * step() and the element count, which are worked out afresh on each use, so Align must run again
 * after children or widths change.
 */
#include "platform/engine/ui/snap_carousel.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/layout.hpp"

namespace engine {
namespace {

// Fast at first, then slowing: half the time covers 0.75 of the way.
float OutQuad(float t) {
  return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

RectTransform* SnapCarousel::ContentRect() const {
  GameObject* object = content.get();
  return object != nullptr ? object->rect_transform() : nullptr;
}

int SnapCarousel::element_count() const {
  GameObject* object = content.get();
  if (object == nullptr)
    return 0;
  int count = 0;
  for (const auto& child : object->children()) {
    // The same test as in Align, so an index counts the same children in both.
    if (child->active_self() && !child->destroy_pending())
      ++count;
  }
  return count;
}

float SnapCarousel::step() const {
  float width = element_width;
  if (width <= 0.0f) {
    RectTransform* own = game_object().rect_transform();
    width = own != nullptr ? own->size().x : 0.0f;
  }
  return width + spacing;
}

int SnapCarousel::Clamp(int index) const {
  // With no elements the upper bound is held at 0, so the bounds stay in order and the index is 0.
  return std::clamp(index, 0, std::max(element_count() - 1, 0));
}

void SnapCarousel::Notify() {
  const int index = current_index_;
  // Index and listeners are copied first, so a listener may snap again or change the list while
  // this loop runs.
  const std::vector<std::function<void(int)>> listeners = listeners_;
  for (const auto& listener : listeners)
    listener(index);
}

void SnapCarousel::Align() {
  GameObject* object = content.get();
  if (!content.Check("SnapCarousel content"))
    return;
  const float distance = step();
  int i = 0;
  for (const auto& child : object->children()) {
    if (!child->active_self() || child->destroy_pending())
      continue;
    if (RectTransform* rect = child->rect_transform()) {
      rect->anchored_position.x = static_cast<float>(i) * distance;
    }
    // A child without a rect is not moved but still takes a slot, as element_count() counts it
    // too.
    ++i;
  }
}

void SnapCarousel::SnapTo(int index) {
  RectTransform* rect = ContentRect();
  if (!content.Check("SnapCarousel content") || rect == nullptr)
    return;
  const int target = Clamp(index);
  // Starting from where the content stands lets a snap during a glide, or after a drag, go on
  // without a jump.
  from_x_ = rect->anchored_position.x;
  to_x_ = TargetX(target);
  elapsed_ = 0.0f;
  snapping_ = from_x_ != to_x_;
  // A duration of zero or less lands here at once, so no glide is begun that Update would divide
  // by it.
  if (!snapping_ || snap_duration <= 0.0f) {
    rect->anchored_position.x = to_x_;
    snapping_ = false;
  }
  if (target != current_index_) {
    current_index_ = target;
    Notify();
  }
}

void SnapCarousel::Reset(int index) {
  snapping_ = false;
  dragging_ = false;
  RectTransform* rect = ContentRect();
  if (!content.Check("SnapCarousel content") || rect == nullptr)
    return;
  Align();
  current_index_ = Clamp(index);
  rect->anchored_position.x = TargetX(current_index_);
  Notify();
}

void SnapCarousel::Start() {
  // Stand on the current element without telling anyone: nothing changed yet.
  RectTransform* rect = ContentRect();
  if (rect == nullptr)
    return;
  Align();
  current_index_ = Clamp(current_index_);
  // A SnapTo made before Start keeps its glide.
  if (!snapping_)
    rect->anchored_position.x = TargetX(current_index_);
}

void SnapCarousel::Update() {
  if (!snapping_)
    return;
  RectTransform* rect = ContentRect();
  if (rect == nullptr) {
    snapping_ = false;
    return;
  }
  elapsed_ += engine().time().delta_time();
  const float t = std::min(elapsed_ / snap_duration, 1.0f);
  // The last frame takes the target itself, so no rounding error is left in the resting position.
  rect->anchored_position.x = t >= 1.0f ? to_x_ : from_x_ + (to_x_ - from_x_) * OutQuad(t);
  if (t >= 1.0f)
    snapping_ = false;
}

void SnapCarousel::OnDisable() {
  // A glide cut short lands where it was going.
  if (snapping_) {
    if (RectTransform* rect = ContentRect())
      rect->anchored_position.x = to_x_;
    snapping_ = false;
  }
  dragging_ = false;
}

void SnapCarousel::OnBeginDrag() {
  snapping_ = false;
  dragging_ = true;
}

void SnapCarousel::OnDrag(Vec2 delta) {
  RectTransform* rect = ContentRect();
  if (rect == nullptr)
    return;
  Vec2 parent_scale{1.0f, 1.0f};
  if (const Transform* parent = rect->parent())
    parent_scale = CanvasScale(*parent);
  // The drag is turned into the parent's units: 10 across at a scale of 2 moves the content by 5.
  const float moved = parent_scale.x == 0.0f ? 0.0f : delta.x / parent_scale.x;
  // Content moves left, so the last element has the lowest x: four elements 100 apart allow -300
  // to 0.
  const float lowest = TargetX(std::max(element_count() - 1, 0));
  rect->anchored_position.x = std::clamp(rect->anchored_position.x + moved, lowest, 0.0f);
}

void SnapCarousel::OnEndDrag() {
  dragging_ = false;
  RectTransform* rect = ContentRect();
  const float distance = step();
  if (rect == nullptr || distance <= 0.0f)
    return;
  // At x = -260 with a step of 100 this is 2.6, so element 3 is nearest.
  const int nearest = static_cast<int>(std::lround(-rect->anchored_position.x / distance));
  SnapTo(nearest);
}

}  // namespace engine
