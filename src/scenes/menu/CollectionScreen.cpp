// The collection screen over the box room: the phase header, then a scrolling list of the five
// set rows, each with its nine card tiles.
#include <string>

#include "collection/InventoryUI.hpp"
#include "lobby/SmoothScrollRect.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/grid_layout.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/menu/CollectionLayout.hpp"

namespace velmora::collection_layout {

using kit::Color;

namespace {

constexpr kit::Vec2 kRowSize{1000, 700};
constexpr kit::Vec2 kTileSize{184, 230};
constexpr float kListTop = 800.0f;
constexpr float kListBottom = -1250.0f;

// One card: its flag (or the placeholder), its name and its grade in stars.
engine::Prefab ItemTilePrefab() {
  engine::Prefab prefab;
  prefab.name = "ItemTile";
  prefab.kind = engine::TransformKind::kRect;
  prefab.build = [](kit::GameObject& root) {
    kit::SceneKit b(root.engine());
    root.rect_transform()->size_delta = kTileSize;
    b.Panel("Image", &root, {0, 38}, {172, 129}, Color::White());
    // Small enough for the longest name, TRINIDAD&TOBAGO.
    b.Text("ItemName", &root, {0, -52}, {184, 50}, "", 19.0f);
    b.Panel("ItemGrade", &root, {0, -92}, {150, 30}, Color::White());
  };
  return prefab;
}

// One set: its name and owned count, its prize line and the tiles under it.
engine::Prefab SetRowPrefab() {
  engine::Prefab prefab;
  prefab.name = "SetRow";
  prefab.kind = engine::TransformKind::kRect;
  prefab.build = [](kit::GameObject& root) {
    kit::SceneKit b(root.engine());
    root.rect_transform()->size_delta = kRowSize;
    auto* plate = root.AddComponent<engine::Image>();
    plate->set_sprite(root.engine().resources().LoadSprite("ui/panel"));
    engine::Label* name = b.Text("SetName", &root, {-150, 290}, {640, 80}, "", 54.0f, kit::kGold);
    name->set_bold(true);
    name->set_alignment(engine::TextAlignment::kLeft);
    engine::Label* count = b.Text("AcquiredItemCount", &root, {320, 290}, {260, 80}, "", 50.0f);
    count->set_bold(true);
    count->set_alignment(engine::TextAlignment::kRight);
    b.Text("RewardText", &root, {0, 185}, {940, 110}, "", 32.0f);
    kit::GameObject* items = b.Ui("ItemsParent", &root, {0, -110}, {960, 472});
    auto* grid = items->AddComponent<engine::GridLayout>();
    grid->cell_size = kTileSize;
    grid->spacing = {9, 12};
    grid->constraint = engine::GridConstraint::kFixedColumnCount;
    grid->constraint_count = 5;
  };
  return prefab;
}

// The list of set rows: a viewport that clips, and content that grows with its rows.
kit::GameObject* BuildList(kit::SceneKit& b, kit::GameObject& panel) {
  const float height = kListTop - kListBottom;
  kit::GameObject* viewport =
      b.Ui("SetList", &panel, {0, (kListTop + kListBottom) / 2}, {1040, height});
  kit::GameObject* content = b.Ui("contentParent", viewport, {0, 0}, {kRowSize.x, height});
  engine::RectTransform* rect = content->rect_transform();
  rect->anchor_min = {0.5f, 1.0f};
  rect->anchor_max = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  auto* grid = content->AddComponent<engine::GridLayout>();
  grid->cell_size = kRowSize;
  grid->spacing = {0, 30};
  grid->constraint = engine::GridConstraint::kFixedColumnCount;
  grid->constraint_count = 1;
  grid->fit_height = true;
  auto* scroll = viewport->AddComponent<SmoothScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  return content;
}

}  // namespace

InventoryUI& BuildCollectionScreen(kit::SceneKit& b, kit::GameObject& parent) {
  engine::Resources& resources = b.engine().resources();
  kit::GameObject* panel = b.Picture("inventoryPanel", &parent, {0, 0},
                                     {kit::kCanvasWidth, kit::kCanvasHeight}, "collection/room_bg");
  // On the room, not the panel: it binds its close button when the room first opens.
  auto* screen = parent.AddComponent<InventoryUI>();
  screen->inventoryPanel = panel;
  screen->setPrefab = SetRowPrefab();
  screen->itemPrefab = ItemTilePrefab();
  for (int grade = 1; grade <= 5; ++grade)
    screen->StarGrade.push_back(resources.LoadSprite("collection/stars_" + std::to_string(grade)));
  screen->HasNO = resources.LoadSprite("collection/card_missing");

  kit::GameObject* close =
      b.Button("CloseInventory", panel, {-465, 1220}, {110, 110}, "", {}, Color::Clear());
  b.Picture("CloseInventoryIcon", close, {0, 0}, {100, 100}, "ui/icon_back");
  screen->closeButton = close->GetComponent<engine::Button>();
  b.Text("CollectionTitle", panel, {40, 1220}, {800, 110}, "MY COLLECTION", 72.0f, kit::kGold)
      ->set_bold(true);
  screen->PhaseText = b.Text("PhaseText", panel, {0, 1060}, {900, 100}, "", 76.0f);
  screen->PhaseText->set_bold(true);
  screen->RewardText = b.Text("RewardText", panel, {0, 910}, {1000, 130}, "", 40.0f);
  screen->contentParent = BuildList(b, *panel);
  panel->SetActive(false);
  return *screen;
}

}  // namespace velmora::collection_layout
