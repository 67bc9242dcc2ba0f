// The top bar's two rows keep clear of a notch: once every region is built they, with the
// statistics button and the dealer's portrait, move into a frame pinned to the top of the
// screen's safe area ("SafeArea", fitted by its Notch before the first frame). Without a notch
// the frame lies exactly over the canvas and nothing moves.
#include <vector>

#include "lobby/Notch.hpp"
#include "platform/engine/rect_transform.hpp"
#include "scenes/game_test/TableLayout.hpp"

namespace velmora::table_layout {
namespace {

// The two rows, the statistics button under them and the dealer's portrait between them move
// together, so they keep their spacing.
constexpr float kTopRowsFromY = 985.0f;

bool InTopRows(kit::GameObject& object) {
  const engine::RectTransform* rect = object.rect_transform();
  return rect != nullptr && rect->anchor_min.y == 0.5f && rect->anchor_max.y == 0.5f &&
         rect->anchored_position.y >= kTopRowsFromY;
}

}  // namespace

void FitTopBarToSafeArea(const TableScene& scene) {
  kit::GameObject& canvas = scene.canvas;
  std::vector<kit::GameObject*> rows;
  for (const auto& child : canvas.children()) {
    if (InTopRows(*child))
      rows.push_back(child.get());
  }
  if (rows.empty())
    return;
  const int first = rows.front()->sibling_index();
  kit::GameObject* area = scene.kit.Ui("SafeArea", &canvas, {0, 0}, {0, 0});
  area->rect_transform()->StretchToParent();
  area->AddComponent<Notch>();
  kit::GameObject* frame = scene.kit.Ui("TopBarFrame", area, {0, -kit::kCanvasHeight / 2},
                                        {kit::kCanvasWidth, kit::kCanvasHeight});
  frame->rect_transform()->anchor_min = {0.5f, 1.0f};
  frame->rect_transform()->anchor_max = {0.5f, 1.0f};
  for (kit::GameObject* row : rows)
    row->SetParent(frame, false);
  // Drawn where the rows were: under the popups and everything built after the top bar.
  area->SetSiblingIndex(first);
}

}  // namespace velmora::table_layout
