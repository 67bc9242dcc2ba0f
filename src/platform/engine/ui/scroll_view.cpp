/*
 * Moves a content rect within a viewport by changing its anchored position, measuring both in
 * canvas space. Scroll and set_normalized_position work out an offset, pass it to Shift, which
 * converts it to the units of the content's parent, and finish with ClampContent. The scroll
 * position is not stored anywhere: it is read back from the two rects whenever it is needed.
 */
#include "platform/engine/ui/scroll_view.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/layout.hpp"

namespace engine {
namespace {

// Under a parent scaled to zero the offset becomes 0, so no infinity or NaN gets into the
// content's position.
float Divide(float value, float by) {
  return by == 0.0f ? 0.0f : value / by;
}

// Where the content's lower-left corner may go on one axis: [lowest, highest]. Content that fits
// has one place, its start edge against the viewport's (`start_high` picks the top).
struct Bounds {
  float lowest;
  float highest;
};

// For a viewport from 0 to 100 and content 300 long, 200 is hidden and the corner may go from -200
// (far end in view) to 0. Content 60 long with `start_high` has the single place 0 + 100 - 60 =
// 40, its top at 100.
Bounds AxisBounds(float view_start, float view_size, float content_size, bool start_high) {
  const float hidden = content_size - view_size;
  if (hidden <= 0.0f) {
    const float only = start_high ? view_start + view_size - content_size : view_start;
    return {only, only};
  }
  return {view_start - hidden, view_start};
}

}  // namespace

RectTransform* ScrollView::ContentRect() const {
  GameObject* object = content.get();
  return object != nullptr ? object->rect_transform() : nullptr;
}

RectTransform* ScrollView::ViewRect() const {
  GameObject* object = viewport ? viewport.get() : &game_object();
  return object->rect_transform();
}

Rect ScrollView::ViewportRect() const {
  RectTransform* view = ViewRect();
  return view != nullptr ? CanvasRect(*view) : Rect{};
}

void ScrollView::Shift(RectTransform& content_rect, Vec2 offset) {
  // The content moves in its parent's units.
  Vec2 parent_scale{1.0f, 1.0f};
  // The content's own scale is left out, because it does not affect how far its position moves it.
  // Below a parent scaled by 2, a canvas offset of 10 adds 5.
  if (const Transform* parent = content_rect.parent())
    parent_scale = CanvasScale(*parent);
  content_rect.anchored_position.x += Divide(offset.x, parent_scale.x);
  content_rect.anchored_position.y += Divide(offset.y, parent_scale.y);
}

Vec2 ScrollView::normalized_position() const {
  RectTransform* content_rect = ContentRect();
  RectTransform* view = ViewRect();
  if (content_rect == nullptr || view == nullptr)
    return {0.0f, 1.0f};
  const Rect c = CanvasRect(*content_rect);
  const Rect v = CanvasRect(*view);
  const float hidden_x = c.width - v.width;
  const float hidden_y = c.height - v.height;
  // The share of the hidden length lying before the viewport: with the viewport at 0, content at
  // -50 and 200 hidden, x is 50 / 200 = 0.25. The test for a positive length also avoids dividing
  // by zero.
  return {hidden_x > 0.0f ? std::clamp((v.x - c.x) / hidden_x, 0.0f, 1.0f) : 0.0f,
          hidden_y > 0.0f ? std::clamp((v.y - c.y) / hidden_y, 0.0f, 1.0f) : 1.0f};
}

void ScrollView::set_normalized_position(Vec2 position) {
  RectTransform* content_rect = ContentRect();
  RectTransform* view = ViewRect();
  // Check stands first so that it runs before the other tests can cut the condition short.
  if (!content.Check("ScrollView content") || content_rect == nullptr || view == nullptr)
    return;
  const Rect c = CanvasRect(*content_rect);
  const Rect v = CanvasRect(*view);
  Vec2 offset;
  if (horizontal) {
    const float t = std::clamp(position.x, 0.0f, 1.0f);
    // Target corner minus current corner. For t 0.25, 200 hidden and the viewport at 0, the target
    // is -50; content now at -10 gets an offset of -40.
    offset.x = (v.x - t * std::max(c.width - v.width, 0.0f)) - c.x;
  }
  if (vertical) {
    const float t = std::clamp(position.y, 0.0f, 1.0f);
    offset.y = (v.y - t * std::max(c.height - v.height, 0.0f)) - c.y;
  }
  Shift(*content_rect, offset);
  // Needed for content shorter than the viewport: the vertical step above puts it at the bottom
  // edge, and this moves it to the top.
  ClampContent();
}

void ScrollView::Scroll(Vec2 delta) {
  RectTransform* content_rect = ContentRect();
  if (!content.Check("ScrollView content") || content_rect == nullptr)
    return;
  Shift(*content_rect, {horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f});
  ClampContent();
}

void ScrollView::ClampContent() {
  RectTransform* content_rect = ContentRect();
  RectTransform* view = ViewRect();
  if (content_rect == nullptr || view == nullptr)
    return;
  const Rect c = CanvasRect(*content_rect);
  const Rect v = CanvasRect(*view);
  Vec2 offset;
  if (horizontal) {
    const Bounds bounds = AxisBounds(v.x, v.width, c.width, false);
    // Zero when the corner is already within bounds, otherwise the shortest way back.
    offset.x = std::clamp(c.x, bounds.lowest, bounds.highest) - c.x;
  }
  if (vertical) {
    const Bounds bounds = AxisBounds(v.y, v.height, c.height, true);
    offset.y = std::clamp(c.y, bounds.lowest, bounds.highest) - c.y;
  }
  // LateUpdate comes here each frame, so content already in place is not written to.
  if (offset.x != 0.0f || offset.y != 0.0f)
    Shift(*content_rect, offset);
}

}  // namespace engine
