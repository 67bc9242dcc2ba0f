/*
 * Writes anchors, size and position into the children of a grid, and repeats that only when a hash
 * of its inputs changes. LateUpdate compares a fresh Signature with the stored one and calls
 * Layout on a difference. Layout picks the column count first, derives the rows and cell places
 * from it, may then adjust its own height, and stores the new hash last.
 */
#include "platform/engine/ui/grid_layout.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"

namespace engine {
namespace {

// Skipped children take no cell, so the ones after them close the gap.
std::vector<RectTransform*> LaidOutChildren(const GameObject& object) {
  std::vector<RectTransform*> result;
  for (const auto& child : object.children()) {
    if (!child->active_self() || child->destroy_pending())
      continue;
    if (RectTransform* rect = child->rect_transform())
      result.push_back(rect);
  }
  return result;
}

class Hasher {
 public:
  void Add(uint64_t value) {
    hash_ ^= value;
    hash_ *= 0x100000001B3ULL;
  }
  void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
  // 0 is kept for "never laid out", so a hash that happens to be 0 is given out as 1. That way the
  // reset in OnEnable forces a layout.
  uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

uint64_t GridLayout::Signature() const {
  Hasher hasher;
  // Inactive children are hashed too, and the hash depends on order, so toggling or reordering
  // children changes it.
  for (const auto& child : game_object().children()) {
    hasher.Add(child->instance_id());
    hasher.Add(static_cast<uint64_t>(child->active_self() && !child->destroy_pending()));
  }
  for (float value : {cell_size.x, cell_size.y, spacing.x, spacing.y, padding.left, padding.right,
                      padding.top, padding.bottom}) {
    hasher.Add(value);
  }
  hasher.Add(static_cast<uint64_t>(constraint));
  hasher.Add(static_cast<uint64_t>(static_cast<int64_t>(constraint_count)));
  hasher.Add(static_cast<uint64_t>(fit_height));
  if (RectTransform* own = game_object().rect_transform())
    hasher.Add(own->size().x);
  return hasher.value();
}

void GridLayout::LateUpdate() {
  if (Signature() != signature_)
    Layout();
}

void GridLayout::Layout() {
  RectTransform* own = game_object().rect_transform();
  if (own == nullptr) {
    Log::Warning("GridLayout on '" + game_object().name() +
                 "' is not on a UI object; nothing laid out.");
    return;
  }
  const std::vector<RectTransform*> cells = LaidOutChildren(game_object());
  const int count = static_cast<int>(cells.size());
  const float step_x = cell_size.x + spacing.x;
  const float step_y = cell_size.y + spacing.y;

  int columns = 1;
  // A count below 1 is read as 1, which also keeps the division below away from zero.
  const int fixed = std::max(constraint_count, 1);
  switch (constraint) {
    case GridConstraint::kFixedColumnCount:
      columns = fixed;
      break;
    case GridConstraint::kFixedRowCount:
      // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns, filled 3, 3 and 1.
      columns = std::max(1, (count + fixed - 1) / fixed);
      break;
    case GridConstraint::kFlexible: {
      // With an inner width of 320, cells of 100 and spacing of 10, this is 330.001 / 110, so 3
      // columns fit. Without the added spacing it would come to 2.
      const float inner = own->size().x - padding.left - padding.right;
      // The last column needs no spacing after it; a little slack absorbs float error.
      if (step_x > 0.0f)
        columns = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step_x));
      columns = std::max(columns, 1);
      break;
    }
  }
  // The reported count is capped by the number of children, while placement keeps using the
  // uncapped `columns`.
  columns_ = std::min(columns, std::max(count, 1));
  rows_ = count == 0 ? 0 : (count + columns - 1) / columns;

  for (int i = 0; i < count; ++i) {
    RectTransform& cell = *cells[i];
    const int column = i % columns;
    const int row = i / columns;
    // With both anchors on the parent's upper-left corner, positions are offsets from it, and y is
    // negative going down. For padding 10, cells of 100, spacing 10 and a centred pivot, column 1
    // lands at x = 10 + 110 + 50 = 170.
    cell.anchor_min = {0.0f, 1.0f};
    cell.anchor_max = {0.0f, 1.0f};
    cell.size_delta = cell_size;
    cell.anchored_position = {padding.left + column * step_x + cell_size.x * cell.pivot.x,
                              -(padding.top + row * step_y + cell_size.y * (1.0f - cell.pivot.y))};
  }

  if (fit_height) {
    const float needed = padding.top + padding.bottom +
                         (rows_ > 0 ? rows_ * cell_size.y + (rows_ - 1) * spacing.y : 0.0f);
    // Adding the difference, not assigning the height, keeps this right when anchors supply part
    // of the height.
    own->size_delta.y += needed - own->size().y;
  }
  // Hashed after the writes above, so the next LateUpdate compares against the state this layout
  // left behind.
  signature_ = Signature();
}

}  // namespace engine
