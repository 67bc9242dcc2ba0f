// The top bar's two rows keep clear of a notch: once every region is built they, with the
// statistics button, move into a frame pinned to the top of the screen's safe area ("SafeArea",
// fitted by its Notch before the first frame). Without a notch the frame lies exactly over the
// canvas and nothing moves.
//
// The dealer's row under them (the portrait between the name and bankroll plates) cannot follow:
// the level bubbles hang under it and the dealer's cards lie under those. So the row keeps its
// lower edge and, when the rows come down onto it, shrinks ("DealerRow") until it sits a little
// below each of them again.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "lobby/Notch.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"
#include "scenes/game_test/TableLayout.hpp"

namespace velmora::table_layout {
namespace {

// The two rows and the statistics button under them move together, so they keep their spacing.
constexpr float kTopRowsFromY = 985.0f;
// The dealer's row: the portrait and the ladder's two plates, by name.
constexpr const char* kDealerRow[] = {"StartinfoUI", "DealerNamePlate", "DealerBankrollPlate"};
// What the dealer's row keeps between itself and a row above it, in canvas units.
constexpr float kRowGap = 10.0f;
// Smaller than this the plates' captions no longer read; a notch that would need it is logged.
constexpr float kSmallestDealerRow = 0.4f;

struct Span {
  float left, bottom, right, top;
};

Span SpanOf(const engine::RectTransform& rect) {
  const kit::Vec2 at = rect.anchored_position;
  const kit::Vec2 half{rect.size_delta.x / 2.0f, rect.size_delta.y / 2.0f};
  return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}

bool InDealerRow(const kit::GameObject& object) {
  return std::any_of(std::begin(kDealerRow), std::end(kDealerRow),
                     [&](const char* name) { return object.name() == name; });
}

bool InTopRows(kit::GameObject& object) {
  if (InDealerRow(object))
    return false;
  const engine::RectTransform* rect = object.rect_transform();
  return rect != nullptr && rect->anchor_min.y == 0.5f && rect->anchor_max.y == 0.5f &&
         rect->anchored_position.y >= kTopRowsFromY;
}

// Shrinks the dealer's row about its lower edge (and the canvas's middle) far enough that each of
// its pieces stays kRowGap below every piece of the top rows above it, once the notch has moved
// the rows down. Runs after the Notch, which is created before it.
class DealerRowFit : public engine::Behaviour {
 public:
  engine::Ref<Notch> notch;
  engine::Ref<kit::GameObject> rows;  // the top bar's frame

  void Start() override {
    if (!notch || !rows)
      return;
    const float depth = (1.0f - notch->max_anchor().y) * kit::kCanvasHeight;
    if (depth <= 0.0f)
      return;
    float scale = 1.0f;
    for (const auto& piece : game_object().children()) {
      for (const auto& row : rows->children())
        scale = std::min(scale, RoomUnder(*row, depth, *piece));
    }
    if (scale < kSmallestDealerRow) {
      engine::Log::Warning("DealerRowFit: the notch leaves the dealer's row too little room (" +
                           std::to_string(scale) + "); drawn at " +
                           std::to_string(kSmallestDealerRow));
      scale = kSmallestDealerRow;
    }
    transform().set_local_scale({scale, scale, 1.0f});
  }

 private:
  // The largest scale at which `piece` stays clear under `row` (1 or more when they never meet).
  float RoomUnder(kit::GameObject& row, float depth, kit::GameObject& piece) {
    const engine::RectTransform* row_rect = row.rect_transform();
    const engine::RectTransform* piece_rect = piece.rect_transform();
    const engine::RectTransform* own = game_object().rect_transform();
    if (row_rect == nullptr || piece_rect == nullptr || own == nullptr)
      return 1.0f;
    Span above = SpanOf(*row_rect);
    above.bottom -= depth;
    // The piece's span relative to the row's lower edge; shrinking draws it towards the middle,
    // so it may meet anything between its full and its smallest width.
    const Span below = SpanOf(*piece_rect);
    const float left = std::min(below.left, below.left * kSmallestDealerRow);
    const float right = std::max(below.right, below.right * kSmallestDealerRow);
    if (right <= above.left || above.right <= left || below.top <= 0.0f)
      return 1.0f;
    const float room = above.bottom - kRowGap - own->anchored_position.y;
    return room / below.top;
  }
};

// Moves the dealer's row into a holder at its lower edge that DealerRowFit may shrink.
void HoldDealerRow(const TableScene& scene, engine::Ref<Notch> notch, kit::GameObject* rows) {
  kit::GameObject& canvas = scene.canvas;
  std::vector<kit::GameObject*> pieces;
  for (const char* name : kDealerRow) {
    if (kit::GameObject* piece = canvas.Find(name); piece && piece->rect_transform())
      pieces.push_back(piece);
    else
      engine::Log::Warning(std::string("FitTopBarToSafeArea: no ") + name + " on the canvas");
  }
  if (pieces.empty())
    return;
  float lowest = SpanOf(*pieces.front()->rect_transform()).bottom;
  int first = pieces.front()->sibling_index();
  for (kit::GameObject* piece : pieces) {
    lowest = std::min(lowest, SpanOf(*piece->rect_transform()).bottom);
    first = std::min(first, piece->sibling_index());
  }
  kit::GameObject* holder = scene.kit.Ui("DealerRow", &canvas, {0, lowest}, {0, 0});
  for (kit::GameObject* piece : pieces) {
    piece->SetParent(holder, false);
    piece->rect_transform()->anchored_position.y -= lowest;
  }
  holder->SetSiblingIndex(first);
  auto* fit = holder->AddComponent<DealerRowFit>();
  fit->notch = notch;
  fit->rows = rows;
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
  Notch* notch = area->AddComponent<Notch>();
  kit::GameObject* frame = scene.kit.Ui("TopBarFrame", area, {0, -kit::kCanvasHeight / 2},
                                        {kit::kCanvasWidth, kit::kCanvasHeight});
  frame->rect_transform()->anchor_min = {0.5f, 1.0f};
  frame->rect_transform()->anchor_max = {0.5f, 1.0f};
  for (kit::GameObject* row : rows)
    row->SetParent(frame, false);
  // Drawn where the rows were: under the popups and everything built after the top bar.
  area->SetSiblingIndex(first);
  HoldDealerRow(scene, notch, frame);
}

}  // namespace velmora::table_layout
