/*
 * Keeps a root canvas's rect at the reference resolution and works out how that resolution maps to
 * a screen. Awake sets the size, LateUpdate restores it when something has changed it, and both
 * leave a canvas whose parent has a rect to that parent. The scale methods read the public fields
 * on each call, so edits to them count at once.
 */
#include "platform/engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"

namespace engine {

void Canvas::Awake() {
  ApplyReferenceResolution();
}

namespace {

bool IsNested(const GameObject& object) {
  return object.parent() != nullptr && object.parent()->rect_transform() != nullptr;
}

}  // namespace

void Canvas::LateUpdate() {
  RectTransform* rect = game_object().rect_transform();
  if (rect != nullptr && !IsNested(game_object()) && rect->size_delta != reference_resolution) {
    rect->size_delta = reference_resolution;
  }
}

void Canvas::ApplyReferenceResolution() {
  RectTransform* rect = game_object().rect_transform();
  if (rect == nullptr) {
    Log::Warning("Canvas '" + game_object().name() +
                 "' is not a UI object; its size is left alone.");
    return;
  }
  // A nested canvas is laid out by its parent like any other rect.
  if (IsNested(game_object()))
    return;
  // A root rect has no parent to stretch over, so its size is its size delta.
  rect->size_delta = reference_resolution;
}

float Canvas::ScaleFactor(int screen_width, int screen_height) const {
  // The negated comparisons also catch a NaN reference, which `<= 0` would let through to the
  // logarithms.
  if (screen_width <= 0 || screen_height <= 0 || !(reference_resolution.x > 0.0f) ||
      !(reference_resolution.y > 0.0f)) {
    if (!reported_bad_size_) {
      reported_bad_size_ = true;
      Log::Warning("Canvas '" + game_object().name() + "': screen " + std::to_string(screen_width) +
                   "x" + std::to_string(screen_height) +
                   " or reference resolution has no size; using a scale of 1.");
    }
    return 1.0f;
  }
  const float match = std::clamp(match_width_or_height, 0.0f, 1.0f);
  const float by_width = std::log(reference_resolution.x / static_cast<float>(screen_width));
  const float by_height = std::log(reference_resolution.y / static_cast<float>(screen_height));
  // Blending logs gives a geometric mean: with a 1080x2640 reference on a 1080x1320 screen the
  // ratios are 1 and 2, so a match of 0.5 gives about 1.41, not 1.5.
  return std::exp(by_width + (by_height - by_width) * match);
}

float Canvas::PixelsPerUnit(int screen_width, int screen_height) const {
  return 1.0f / ScaleFactor(screen_width, screen_height);
}

}  // namespace engine
