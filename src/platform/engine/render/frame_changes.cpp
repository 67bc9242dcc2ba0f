/*
 * Finds which draw commands differ between two lists and gathers window boxes into a few
 * rectangles to redraw. Comparison works by position, using SameLook, and reports indices and
 * pairs instead of copies. The box helpers turn and clip rectangles without keeping state.
 * DirtyRegion alone holds state: each Add grows a box and merges it, so the stored rectangles stay
 * apart from one another.
 */
#include "platform/engine/render/frame_changes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The comparisons include equality, so rectangles that only share an edge meet too: x 0 with width
// 4 meets x 4.
bool Meet(const WindowRect& a, const WindowRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

WindowRect Union(const WindowRect& a, const WindowRect& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width);
  const float bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

ListDifference DifferenceOf(const DrawList& before, const DrawList& after) {
  ListDifference difference;
  const std::vector<DrawCommand>& old_commands = before.commands;
  const std::vector<DrawCommand>& new_commands = after.commands;
  size_t start = 0;
  while (start < old_commands.size() && start < new_commands.size() &&
         old_commands[start].SameLook(new_commands[start])) {
    difference.same.emplace_back(start, start);
    ++start;
  }
  // Both ends are exclusive, and neither moves below start, so a command paired from the front is
  // not paired again. For A A against A, the front takes one pair and index 1 of the earlier list
  // counts as gone.
  size_t old_end = old_commands.size();
  size_t new_end = new_commands.size();
  while (old_end > start && new_end > start &&
         old_commands[old_end - 1].SameLook(new_commands[new_end - 1])) {
    --old_end;
    --new_end;
    // These pairs come from the back, so `same` is not in index order.
    difference.same.emplace_back(old_end, new_end);
  }
  // For A B C D E against A X C Y E the middle is three long on both sides: C is paired, while
  // indices 1 and 3 go into both lists.
  if (old_end - start == new_end - start) {
    for (size_t i = start; i < old_end; ++i) {
      if (old_commands[i].SameLook(new_commands[i])) {
        difference.same.emplace_back(i, i);
      } else {
        difference.before.push_back(i);
        difference.after.push_back(i);
      }
    }
    return difference;
  }
  // With A B against A X B the common end leaves nothing of the earlier list and only index 1 of
  // the later one.
  for (size_t i = start; i < old_end; ++i) {
    difference.before.push_back(i);
  }
  for (size_t i = start; i < new_end; ++i) {
    difference.after.push_back(i);
  }
  return difference;
}

void KeepPlacement(const DrawCommand& shown, DrawCommand& command) {
  command.target = shown.target;
  command.angle = shown.angle;
  command.pivot = shown.pivot;
  command.fill = shown.fill;
  command.text_scale = shown.text_scale;
}

WindowRect TurnedBox(const DrawCommand& command, const WindowRect& target) {
  if (command.angle == 0.0f) {
    return target;
  }
  const float radians = command.angle * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // The pivot is an offset from the target's top left corner, not a window position.
  const Vec2 pivot{target.x + command.pivot.x, target.y + command.pivot.y};
  float left = pivot.x, right = pivot.x, top = pivot.y, bottom = pivot.y;
  const Vec2 corners[] = {{target.x, target.y},
                          {target.x + target.width, target.y},
                          {target.x, target.y + target.height},
                          {target.x + target.width, target.y + target.height}};
  // The first corner replaces the starting values; otherwise a pivot outside the target would
  // stretch the box to reach it.
  bool first = true;
  for (const Vec2& corner : corners) {
    const float dx = corner.x - pivot.x;
    const float dy = corner.y - pivot.y;
    const float x = pivot.x + dx * cosine - dy * sine;
    const float y = pivot.y + dx * sine + dy * cosine;
    left = first ? x : std::min(left, x);
    right = first ? x : std::max(right, x);
    top = first ? y : std::min(top, y);
    bottom = first ? y : std::max(bottom, y);
    first = false;
  }
  return {left, top, right - left, bottom - top};
}

WindowRect Intersection(const WindowRect& a, const WindowRect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool IsEmpty(const WindowRect& rect) {
  // Written as a negation so that a NaN size counts as empty too.
  return !(rect.width > 0.0f && rect.height > 0.0f);
}

void DirtyRegion::Add(const WindowRect& box) {
  // This must come before growing, since the margin would give even an empty box some area.
  if (IsEmpty(box)) {
    return;
  }
  // Edges are rounded outwards: x 10.3 with width 5 runs from floor(8.3) = 8 to ceil(17.3) = 18,
  // so the width is 10.
  const float left = std::floor(box.x - kMargin);
  const float top = std::floor(box.y - kMargin);
  WindowRect grown{left, top, std::ceil(box.x + box.width + kMargin) - left,
                   std::ceil(box.y + box.height + kMargin) - top};
  // A merged rectangle can reach others it did not meet before: merge until none meet.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (Meet(*it, grown)) {
        grown = Union(*it, grown);
        // Erasing invalidates the iterator, so the loop breaks and starts over with the larger
        // rectangle.
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(grown);
  if (rects_.size() > kMaxRects) {
    WindowRect all = rects_.front();
    for (const WindowRect& rect : rects_) {
      all = Union(all, rect);
    }
    rects_.assign(1, all);
  }
}

// Add leaves no two rectangles overlapping, so the sum counts no pixel twice.
float DirtyRegion::area() const {
  float total = 0.0f;
  for (const WindowRect& rect : rects_) {
    total += rect.width * rect.height;
  }
  return total;
}

}  // namespace engine
