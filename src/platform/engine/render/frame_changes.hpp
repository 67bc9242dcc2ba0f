// What changed on screen from one frame to the next, so a renderer that keeps the last frame
// can redraw only there: the commands that differ between two draw lists, the window box each
// command covers, and a few rectangles that cover all of it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/render/draw_list.hpp"

namespace engine {

// The commands that differ: indices into the earlier list (gone or changed) and into the later
// one (new or changed), and the pairs that look the same. The common start and end of the two
// lists are skipped; of what is left, pairs are compared one by one when both parts are as
// long, else all of both count.
struct ListDifference {
  std::vector<size_t> before;
  std::vector<size_t> after;
  std::vector<std::pair<size_t, size_t>> same;  // (before, after)
};
ListDifference DifferenceOf(const DrawList& before, const DrawList& after);

// Gives a command the placement of one that looks the same (they may differ by less than a
// hundredth of a pixel), so redrawing it matches what is on screen to the pixel.
void KeepPlacement(const DrawCommand& shown, DrawCommand& command);

// The window box a command's target covers once turned by its angle about its pivot.
WindowRect TurnedBox(const DrawCommand& command, const WindowRect& target);

// The part of `a` inside `b` (empty when they do not meet).
WindowRect Intersection(const WindowRect& a, const WindowRect& b);
bool IsEmpty(const WindowRect& rect);

// Whole-pixel rectangles that together cover every box added: each box grows to whole pixels
// plus a margin for smoothing; boxes that meet merge, and past a handful all merge into one.
class DirtyRegion {
 public:
  static constexpr size_t kMaxRects = 6;
  static constexpr float kMargin = 2.0f;

  void Add(const WindowRect& box);
  void Clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<WindowRect>& rects() const { return rects_; }
  // The sum of the rectangles' areas, in pixels.
  float area() const;

 private:
  std::vector<WindowRect> rects_;
};

}  // namespace engine
