// A grid layout: places its active children in cells of one size, row by row from the upper
// left, and gives each the cell's size. It lays out when `Layout()` is called and, in
// LateUpdate, whenever its children (or its settings or width) changed since the last layout.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

enum class GridConstraint { kFlexible, kFixedColumnCount, kFixedRowCount };

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  friend bool operator==(Padding, Padding) = default;
};

class GridLayout : public Behaviour {
 public:
  Vec2 cell_size{100.0f, 100.0f};
  Vec2 spacing;
  Padding padding;
  // Flexible fits as many columns as the width holds (at least one).
  GridConstraint constraint = GridConstraint::kFlexible;
  int constraint_count = 2;
  // Grows or shrinks this rect's height to hold every row (for content in a scroll view).
  bool fit_height = false;

  void Layout();
  // From the last layout.
  int column_count() const { return columns_; }
  int row_count() const { return rows_; }

  void OnEnable() override { signature_ = 0; }
  void LateUpdate() override;

 private:
  uint64_t Signature() const;

  int columns_ = 0;
  int rows_ = 0;
  uint64_t signature_ = 0;  // of what the last layout saw; 0 = never laid out
};

}  // namespace engine
