// The box room: its controller on `canvasbox`, the top bar, the three box rows with their
// buttons, shaking boxes, counts and bubbles, and the door to the collection screen.
#include <array>
#include <string>
#include <utility>

#include "collection/BoxIconShake.hpp"
#include "collection/GachaManager.hpp"
#include "collection/InventoryUI.hpp"
#include "collection/buttonAction.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/menu/CollectionLayout.hpp"

namespace velmora::collection_layout {

using kit::Color;
using kit::On;

namespace {

// The 45 flags in the order of the card table (ISO 3166 codes).
constexpr std::array<const char*, 45> kFlagCodes{
    "py", "bo", "uy", "ec", "pe", "cl", "co", "ar", "br",  // South America
    "tz", "gh", "et", "ke", "ma", "dz", "eg", "za", "ng",  // Africa
    "tt", "jm", "pa", "cr", "cu", "pr", "mx", "ca", "us",  // North America
    "th", "ir", "tr", "sa", "id", "kr", "in", "jp", "cn",  // Asia
    "pl", "ch", "nl", "es", "ru", "it", "fr", "gb", "de",  // Europe
};

// Registration and loading both build the name here, so they cannot drift apart: "py" gives
// "flags/flag_py".
std::string FlagSprite(const char* code) {
  return std::string("flags/flag_") + code;
}

// Used for object names and sprite names alike, so a tier's number has to match its art: stem
// "collection/box_" with 2 gives "collection/box_2".
std::string Numbered(const char* stem, int number) {
  return stem + std::to_string(number);
}

// What differs between the rows in text and height; the tier number is not stored but follows from
// the position in kTiers.
struct TierLook {
  const char* name;
  const char* cards;
  float row_y;
};

// The order is the tier order: entry 0 is tier 1. Rows are 540 apart and their plates 440 tall,
// which leaves a gap of 100 between plates.
constexpr std::array<TierLook, 3> kTiers{{
    {"BRONZE BOX", "2 CARDS", 620.0f},
    {"SILVER BOX", "3 CARDS", 80.0f},
    {"GOLD BOX", "4 CARDS", -460.0f},
}};

// The slot spans x from -470 to -90, inside the plate's -500 to 500 and clear of the row's texts,
// which start at 230 - 260 = -30.
constexpr float kSlotX = -280.0f;
constexpr kit::Vec2 kSlotSize{380, 380};
constexpr kit::Vec2 kBoxSize{340, 340};

void BuildTopBar(kit::SceneKit& b, kit::GameObject& room, GachaManager& gacha) {
  constexpr float kTopRowY = 1220.0f;
  // The clear colour hides the button's own face, so only the icon placed on it is seen; the
  // button is 110 wide against the icon's 100.
  kit::GameObject* close = b.Button("CloseBoxUI", &room, {-465, kTopRowY}, {110, 110}, "",
                                    On(&gacha, &GachaManager::CloseBoxUI), Color::Clear());
  b.Picture("CloseBoxIcon", close, {0, 0}, {100, 100}, "ui/icon_back");
  kit::GameObject* plate =
      b.Picture("BalancePlate", &room, {200, kTopRowY}, {620, 110}, "ui/panel", {1, 1, 1, 0.9f});
  b.Picture("BalanceCoin", plate, {-250, 0}, {70, 70}, "ui/coin");
  gacha.balanceText = b.Text("balanceText", plate, {30, 0}, {460, 90}, "", 54.0f, kit::kGold);
  gacha.balanceText->set_bold(true);
  b.Text("BoxRoomTitle", &room, {0, 1010}, {1000, 130}, "LUCKY BOXES", 96.0f, kit::kGold)
      ->set_bold(true);
  b.Text("BoxRoomLine", &room, {0, 910}, {1000, 70}, "Collect all 45 flag cards", 44.0f);
}

// The look of one tier's box while it shakes and opens: the closed box that turns into the
// opened one.
engine::Prefab ShakingBoxPrefab(int tier) {
  engine::Prefab prefab;
  prefab.name = Numbered("ShakingBox", tier);
  // The build function below sizes the root through rect_transform(), so the root has to be a rect
  // object.
  prefab.kind = engine::TransformKind::kRect;
  // The tier is captured by value because the build function outlives this call.
  prefab.build = [tier](kit::GameObject& root) {
    engine::Resources& resources = root.engine().resources();
    root.rect_transform()->size_delta = kBoxSize;
    auto* image = root.AddComponent<engine::Image>();
    image->set_sprite(resources.LoadSprite(Numbered("collection/box_", tier)));
    image->set_raycast_target(false);
    auto* shake = root.AddComponent<BoxIconShake>();
    // Every tier's prefab gets all three opened pictures, not just its own, with box_open_1 at
    // index 0.
    for (int opened = 1; opened <= 3; ++opened)
      shake->NewBoxImage.push_back(resources.LoadSprite(Numbered("collection/box_open_", opened)));
  };
  return prefab;
}

// One tier's row: the plate with its name, cards per box and count, and the slot with the box
// button (the box, its bubble) that the press swaps for a shaking box.
void BuildTierRow(kit::SceneKit& b, kit::GameObject& room, GachaManager& gacha,
                  buttonAction& buttons, int index) {
  const TierLook& look = kTiers[static_cast<size_t>(index)];
  // Names and art count from 1, while arrays and the click handler count from 0: index 1 builds
  // "BoxRow2" with "collection/box_2", and its button calls boxCAll with 1.
  const int tier = index + 1;
  kit::GameObject* row =
      b.Picture(Numbered("BoxRow", tier), &room, {0, look.row_y}, {1000, 440}, "ui/panel");
  b.Text(Numbered("BoxName", tier), row, {230, 110}, {520, 90}, look.name, 62.0f, kit::kGold)
      ->set_bold(true);
  b.Text(Numbered("BoxCards", tier), row, {230, 25}, {520, 70}, look.cards, 44.0f);
  engine::Label* count =
      b.Text(Numbered("box", tier) + "text", row, {230, -85}, {520, 100}, "", 72.0f);
  count->set_bold(true);

  // The slot is a child of the room, not of the plate, so it repeats the row's y in room
  // coordinates. It stays in place as the anchor when the button inside it is swapped.
  kit::GameObject* slot = b.Ui(Numbered("BoxSlot", tier), &room, {kSlotX, look.row_y}, kSlotSize);
  kit::GameObject* button = b.Button(Numbered("Box", tier) + "Button", slot, {0, 0}, kBoxSize, "",
                                     On(&buttons, &buttonAction::boxCAll, index), Color::White());
  engine::Resources& resources = b.engine().resources();
  auto* box_image = button->GetComponent<engine::Image>();
  box_image->set_sprite(resources.LoadSprite(Numbered("collection/box_", tier)));
  // As a child of the button, the bubble follows it. It reaches x 240 and y 195 while the box ends
  // at 170, so it sticks out over the top right corner.
  kit::GameObject* bubble =
      b.Picture(Numbered("boxspeech", tier), button, {130, 140}, {220, 110}, "collection/speech");
  b.Text(Numbered("boxspeechText", tier), bubble, {0, 10}, {200, 70}, "OPEN!", 40.0f, kOnGold)
      ->set_bold(true);

  // The three arrays run in parallel and share the index that the button passes to boxCAll, so
  // they must be filled at the same position.
  const size_t at = static_cast<size_t>(index);
  buttons.boxPositions[at] = slot;
  buttons.ButtonGO[at] = button;
  buttons.boxPrefab[at] = ShakingBoxPrefab(tier);
  // GachaManager has separate numbered fields instead of arrays, so the index is mapped by hand;
  // the default case takes index 2, the gold box. A further tier would need its own case as well
  // as an entry in kTiers.
  switch (index) {
    case 0:
      gacha.box1text = count;
      gacha.box1Image = box_image;
      gacha.boxspeech1 = bubble;
      break;
    case 1:
      gacha.box2text = count;
      gacha.box2Image = box_image;
      gacha.boxspeech2 = bubble;
      break;
    default:
      gacha.box3text = count;
      gacha.box3Image = box_image;
      gacha.boxspeech3 = bubble;
      break;
  }
}

}  // namespace

// Registers 45 flags, 6 box pictures, 10 grade and star pictures and 11 shared ones. The row and
// prefab builders load some of these by name without registering them, so this has to run before
// them. Repeating it is harmless, since EnsureSprite skips known names.
void RegisterCollectionSprites(engine::Resources& resources) {
  for (const char* code : kFlagCodes)
    kit::EnsureSprite(resources, FlagSprite(code));
  for (int tier = 1; tier <= 3; ++tier) {
    kit::EnsureSprite(resources, Numbered("collection/box_", tier));
    kit::EnsureSprite(resources, Numbered("collection/box_open_", tier));
  }
  for (int grade = 1; grade <= 5; ++grade) {
    kit::EnsureSprite(resources, Numbered("collection/grade_", grade));
    kit::EnsureSprite(resources, Numbered("collection/stars_", grade));
  }
  for (const char* name : {"collection/room_bg", "collection/speech", "collection/card_missing",
                           "ui/icon_back", "ui/panel", "ui/coin", "ui/popup", "ui/popup_small",
                           "ui/btn_gold", "ui/btn_green", "ui/white"}) {
    kit::EnsureSprite(resources, name);
  }
}

// Puts both controllers on `canvasbox` and wires them while building. The order matters: sprites
// are registered before they are loaded, and each controller exists before the buttons that call
// it. The returned reference is to the component on `canvasbox`, so it is valid only as long as
// that component.
GachaManager& BuildBoxRoom(kit::SceneKit& b, kit::GameObject& canvasbox,
                           kit::GameObject* canvaslobby) {
  engine::Resources& resources = b.engine().resources();
  RegisterCollectionSprites(resources);
  auto* gacha = canvasbox.AddComponent<GachaManager>();
  gacha->canvasbox = &canvasbox;
  gacha->canvaslobby = canvaslobby;
  // The sprites keep the order of kFlagCodes, so a card's index picks its flag: 0 is "py", 9 is
  // "tz" and 44 is "de". Reordering the codes would give cards the wrong flags.
  for (const char* code : kFlagCodes)
    gacha->ItemSprites.push_back(resources.LoadSprite(FlagSprite(code)));
  // Grades count from 1 but the list from 0, so grade 5 sits at index 4.
  for (int grade = 1; grade <= 5; ++grade)
    gacha->GradeImage.push_back(resources.LoadSprite(Numbered("collection/grade_", grade)));

  b.Picture("BoxRoomBackground", &canvasbox, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight},
            "collection/room_bg");
  BuildTopBar(b, canvasbox, *gacha);
  // Has to exist before the loop, because each row binds its button to this component and fills
  // its arrays.
  auto* buttons = canvasbox.AddComponent<buttonAction>();
  buttons->gachamanager = gacha;
  for (int index = 0; index < 3; ++index)
    BuildTierRow(b, canvasbox, *gacha, *buttons, index);
  b.Text("DuplicateLine", &canvasbox, {0, -780}, {1000, 120},
         "A card you already own pays\n100 to 500 chips by its grade", 40.0f);
  b.ArtButton("OpenInventory", &canvasbox, {0, -1050}, {640, 170}, "MY COLLECTION",
              On(gacha, &GachaManager::OpenInventory), "ui/btn_gold", kOnGold);

  // The collection screen and then the popups are built after the room's own parts, so that they
  // come later in the canvas and draw over them.
  gacha->inventoryUI = &BuildCollectionScreen(b, canvasbox);
  BuildBoxRoomPopups(b, canvasbox, *gacha);
  return *gacha;
}

}  // namespace velmora::collection_layout
