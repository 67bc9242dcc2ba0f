/*
 * Checks where GridLayout puts its children, how it counts columns and rows, and when it lays out
 * again. The fixture sets cell size, spacing and padding for a 400 x 300 rect, and the tests add
 * cells and read back positions measured from the upper left corner, with y negative going down.
 * Layout can be called directly, or it runs during a stepped frame once the children have changed.
 */
#include "platform/engine/ui/grid_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class GridLayoutTest : public ::testing::Test {
 protected:
  GridLayoutTest() {
    GameObject* object = h.engine().CreateUIObject("ItemsParent", nullptr);
    object->rect_transform()->size_delta = {400, 300};
    grid = object->AddComponent<GridLayout>();
    grid->cell_size = {100, 50};
    grid->spacing = {10, 5};
    // Left 5, right 0, top 7 and bottom 3, as the positions and the fitted height below show.
    grid->padding = {5, 0, 7, 3};
  }

  GameObject* AddCell() {
    GameObject* cell = h.engine().CreateUIObject("Cell", &grid->game_object());
    cells.push_back(cell);
    return cell;
  }
  // Indexed by creation order, so a deactivated cell keeps its index.
  Vec2 Position(int i) const { return cells[i]->rect_transform()->anchored_position; }

  Harness h;
  GridLayout* grid;
  std::vector<GameObject*> cells;
};

TEST_F(GridLayoutTest, PlacesActiveChildrenRowByRowFromTheUpperLeft) {
  for (int i = 0; i < 5; ++i)
    AddCell();
  cells[1]->SetActive(false);  // inactive children take no cell
  grid->Layout();

  // 400 wide less padding holds three 100-wide cells with 10 between them.
  EXPECT_EQ(grid->column_count(), 3);
  EXPECT_EQ(grid->row_count(), 2);
  // Centre pivots: x = 5 + column * 110 + 50, y = -(7 + row * 55 + 25).
  const std::vector<std::pair<int, Vec2>> expected = {
      {0, {55, -32}}, {2, {165, -32}}, {3, {275, -32}}, {4, {55, -87}}};
  for (const auto& [index, position] : expected) {
    EXPECT_EQ(Position(index), position) << "cell " << index;
    const RectTransform& rect = *cells[index]->rect_transform();
    EXPECT_EQ(rect.anchor_min, (Vec2{0, 1}));
    EXPECT_EQ(rect.size(), (Vec2{100, 50}));
  }
}

TEST_F(GridLayoutTest, ConstraintsFixColumnsOrRows) {
  for (int i = 0; i < 5; ++i)
    AddCell();
  cells[0]->rect_transform()->pivot = {0, 1};  // pivots keep the cell in its slot
  struct Case {
    GridConstraint constraint;
    int count;
    int columns, rows;
    Vec2 fifth;
  };
  // Cells fill row by row even when the rows are fixed: two rows for five cells make ceil(5 / 2) =
  // 3 columns, so the fifth is in column 1 of row 1, at x = 5 + 110 + 50 and y = -(7 + 55 + 25).
  const std::vector<Case> cases = {
      {GridConstraint::kFixedColumnCount, 2, 2, 3, {55, -142}},
      {GridConstraint::kFixedColumnCount, 1, 1, 5, {55, -252}},
      {GridConstraint::kFixedRowCount, 2, 3, 2, {165, -87}},
  };
  for (const Case& c : cases) {
    grid->constraint = c.constraint;
    grid->constraint_count = c.count;
    grid->Layout();
    EXPECT_EQ(grid->column_count(), c.columns);
    EXPECT_EQ(grid->row_count(), c.rows);
    EXPECT_EQ(Position(4), c.fifth);
    // With an upper left pivot the position is the slot's corner, the bare padding, where a
    // centred pivot would give (55, -32).
    EXPECT_EQ(Position(0), (Vec2{5, -7}));
  }
}

TEST_F(GridLayoutTest, RelaysOutInLateUpdateOnlyWhenChildrenChange) {
  AddCell();
  h.step();
  EXPECT_EQ(Position(0), (Vec2{55, -32}));

  // Moved by hand: stays while nothing about the children changes.
  cells[0]->rect_transform()->anchored_position = {999, 999};
  h.step();
  EXPECT_EQ(Position(0), (Vec2{999, 999}));

  AddCell();
  h.step();
  EXPECT_EQ(Position(0), (Vec2{55, -32}));
  EXPECT_EQ(Position(1), (Vec2{165, -32}));

  cells[0]->SetActive(false);
  h.step();
  // Deactivating counts as a change, and the second cell moves into the free slot.
  EXPECT_EQ(Position(1), (Vec2{55, -32}));
}

TEST_F(GridLayoutTest, FitHeightGrowsTheRectToHoldEveryRow) {
  for (int i = 0; i < 7; ++i)
    AddCell();
  // The rect starts 300 tall, so here the fit brings it down to 170.
  grid->fit_height = true;
  grid->Layout();
  // Three rows: 7 + 3 * 50 + 2 * 5 + 3.
  EXPECT_FLOAT_EQ(grid->game_object().rect_transform()->size().y, 170);
}

}  // namespace
}  // namespace engine::testing
