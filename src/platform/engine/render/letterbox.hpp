// Where the game's portrait screen sits in a window of any shape, and how canvas and world
// coordinates map to window pixels. Window pixels have their origin at the top left, y down; the
// engine's screen pixels have theirs at the lower left of the letterboxed area, y up.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/math.hpp"

namespace engine {

// 9:22, the phone screen the game was laid out for.
inline constexpr int kAspectWidth = 9;
inline constexpr int kAspectHeight = 22;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(PixelRect a, PixelRect b) = default;
};

// A rectangle in window pixels, top-left origin.
struct WindowRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// The largest 9:22 area centred in a window; bars fill the rest.
inline PixelRect LetterboxArea(int window_width, int window_height) {
  if (window_width <= 0 || window_height <= 0) {
    return {};
  }
  int width = window_width;
  int height = static_cast<int>(std::lround(double(width) * kAspectHeight / kAspectWidth));
  if (height > window_height) {
    height = window_height;
    width = static_cast<int>(std::lround(double(height) * kAspectWidth / kAspectHeight));
  }
  width = std::clamp(width, 1, window_width);
  height = std::clamp(height, 1, window_height);
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

// A window point as the engine sees it: pixels of the letterboxed area, origin at its lower
// left. Points in the bars land outside 0..width / 0..height.
inline Vec2 WindowToScreen(float window_x, float window_y, PixelRect area) {
  return {window_x - float(area.x), float(area.y + area.height) - window_y};
}

// Canvas space (the root canvas rect's own units, y up) to window pixels: the canvas rect's
// centre sits at the area's centre, scaled by `pixels_per_unit` (Canvas::PixelsPerUnit of the
// area's size), as the event system maps touches back.
class CanvasMapping {
 public:
  CanvasMapping() = default;
  CanvasMapping(Vec2 canvas_centre, float pixels_per_unit, PixelRect area)
      : scale_(pixels_per_unit),
        origin_x_(float(area.x) + float(area.width) * 0.5f - canvas_centre.x * pixels_per_unit),
        origin_y_(float(area.y) + float(area.height) * 0.5f + canvas_centre.y * pixels_per_unit) {}

  // Window pixels per canvas unit.
  float scale() const { return scale_; }
  Vec2 ToWindow(Vec2 point) const {
    return {origin_x_ + point.x * scale_, origin_y_ - point.y * scale_};
  }
  // A canvas rect (lower-left corner and size) as a window rect.
  WindowRect ToWindow(Rect rect) const {
    const Vec2 top_left = ToWindow(Vec2{rect.x, rect.y + rect.height});
    return {top_left.x, top_left.y, rect.width * scale_, rect.height * scale_};
  }

 private:
  float scale_ = 1.0f;
  float origin_x_ = 0.0f;
  float origin_y_ = 0.0f;
};

// The orthographic world camera at the origin: `orthographic_size` world units from the centre
// to the top of its viewport, which is a normalised part of the area.
class WorldMapping {
 public:
  WorldMapping() = default;
  WorldMapping(Rect viewport, float orthographic_size, PixelRect area) {
    view_.x = float(area.x) + viewport.x * float(area.width);
    view_.width = viewport.width * float(area.width);
    view_.height = viewport.height * float(area.height);
    // Normalised viewports count from the bottom.
    view_.y = float(area.y + area.height) - (viewport.y + viewport.height) * float(area.height);
    const float half_height = orthographic_size > 0.0f ? orthographic_size : 5.0f;
    scale_ = view_.height / (2.0f * half_height);
  }

  // Window pixels per world unit.
  float scale() const { return scale_; }
  const WindowRect& view() const { return view_; }
  Vec2 ToWindow(Vec2 point) const {
    return {view_.x + view_.width * 0.5f + point.x * scale_,
            view_.y + view_.height * 0.5f - point.y * scale_};
  }

 private:
  WindowRect view_;
  float scale_ = 1.0f;
};

}  // namespace engine
