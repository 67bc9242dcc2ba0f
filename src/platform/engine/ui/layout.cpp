/*
 * Converts points and rects between a transform's local space, canvas space and screen pixels. The
 * local conversions walk the parents from just below the canvas-space owner down to the transform,
 * gathering offset and scale on the way; the screen conversions need only the canvas and the
 * screen size. Nothing is cached, so each call sees the transforms as they are at that moment.
 */
#include "platform/engine/ui/layout.hpp"

#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/canvas.hpp"

namespace engine {
namespace {

// The canvas rect's centre in canvas space.
Vec2 CanvasCentre(const Canvas& canvas) {
  // Zero for a centred pivot; a pivot at the lower left of an 800 by 600 rect gives {400, 300}. A
  // canvas without a rect counts as centred on its origin, and the type test must come before the
  // cast.
  const GameObject& owner = canvas.game_object();
  const Transform& transform = owner.transform();
  if (!transform.is_rect())
    return {};
  const Rect rect = static_cast<const RectTransform&>(transform).rect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The transforms from just below the canvas-space owner down to `transform`, top first.
std::vector<const Transform*> ChainBelowOwner(const Transform& transform) {
  // The owner is left out because its own position and scale do not count inside its own space.
  // For the owner itself the chain is empty, and conversions leave points unchanged.
  const GameObject& owner = CanvasSpaceOwner(transform.game_object());
  std::vector<const Transform*> chain;
  for (const GameObject* node = &transform.game_object(); node != nullptr && node != &owner;
       node = node->parent()) {
    chain.push_back(&node->transform());
  }
  // Collected from the bottom up, then reversed, since a child's offset can only be scaled once
  // its parents' scales are known.
  return {chain.rbegin(), chain.rend()};
}

}  // namespace

Canvas* RootCanvas(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    // The walk goes on after a hit, so an outer canvas replaces a nested one.
    if (Canvas* canvas = node->GetComponent<Canvas>())
      found = canvas;
  }
  return found;
}

const GameObject& CanvasSpaceOwner(const GameObject& object) {
  if (Canvas* canvas = RootCanvas(object))
    return canvas->game_object();
  const GameObject* top = &object;
  while (top->parent() != nullptr)
    top = top->parent();
  return *top;
}

Vec2 CanvasScale(const Transform& transform) {
  Vec2 scale{1.0f, 1.0f};
  for (const Transform* node : ChainBelowOwner(transform)) {
    const Vec3 local = node->local_scale();
    scale = {scale.x * local.x, scale.y * local.y};
  }
  return scale;
}

Vec2 LocalToCanvas(const Transform& transform, Vec2 local_point) {
  Vec2 position;
  Vec2 scale{1.0f, 1.0f};
  for (const Transform* node : ChainBelowOwner(transform)) {
    const Vec3 local = node->local_position();
    // Uses the scale from before this node's own is multiplied in: a node's scale affects its
    // contents, not its own place. With a parent at x 10 scaled by 2 and a child at x 5 with scale
    // 1, the child's point 1 maps to 10 + 2 * 5 + 2 * 1 = 22.
    position = {position.x + scale.x * local.x, position.y + scale.y * local.y};
    const Vec3 local_scale = node->local_scale();
    scale = {scale.x * local_scale.x, scale.y * local_scale.y};
  }
  return {position.x + scale.x * local_point.x, position.y + scale.y * local_point.y};
}

Rect CanvasRect(const RectTransform& rect) {
  const Rect local = rect.rect();
  // Two opposite corners are enough because rotation is ignored.
  const Vec2 corner = LocalToCanvas(rect, {local.x, local.y});
  const Vec2 far = LocalToCanvas(rect, {local.x + local.width, local.y + local.height});
  Rect result{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
  // For a mirrored rect running from x 50 to -50 the width is -100; x becomes 50 - 100 = -50 and
  // the width 100.
  if (result.width < 0.0f) {
    result.x += result.width;
    result.width = -result.width;
  }
  if (result.height < 0.0f) {
    result.y += result.height;
    result.height = -result.height;
  }
  return result;
}

Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen_point, int screen_width, int screen_height) {
  // Canvas units per pixel. At 0.5 on a screen 1000 wide, pixel 700 lies (700 - 500) * 0.5 = 100
  // units right of the canvas centre.
  const float units = canvas.ScaleFactor(screen_width, screen_height);
  const Vec2 centre = CanvasCentre(canvas);
  return {centre.x + (screen_point.x - static_cast<float>(screen_width) * 0.5f) * units,
          centre.y + (screen_point.y - static_cast<float>(screen_height) * 0.5f) * units};
}

Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvas_point, int screen_width, int screen_height) {
  // This undoes ScreenToCanvas only while PixelsPerUnit is the reciprocal of ScaleFactor, so the
  // two must change together.
  const float pixels = canvas.PixelsPerUnit(screen_width, screen_height);
  const Vec2 centre = CanvasCentre(canvas);
  return {static_cast<float>(screen_width) * 0.5f + (canvas_point.x - centre.x) * pixels,
          static_cast<float>(screen_height) * 0.5f + (canvas_point.y - centre.y) * pixels};
}

}  // namespace engine
