// Over the box room: the result panel with one entry per card drawn and its three particle
// bursts, the set completion popup and the phase prize popup.
#include <string>
#include <utility>

#include "collection/GachaManager.hpp"
#include "collection/buttonAction.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/grid_layout.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/menu/CollectionLayout.hpp"

namespace velmora::collection_layout {

using kit::Color;
using kit::On;

namespace {

// Used both as the size of an entry's root and as the grid's cell size, so an entry fills its cell
// exactly. It also fits the content box: two columns take 2 * 400 + 20 = 820 across and two rows
// take 2 * 450 + 20 = 920 down, the {820, 920} given to resultContent.
constexpr kit::Vec2 kEntrySize{400, 450};

// One card of the result: the flag, its grade frame over it, its name and whether it is new
// (or what the duplicate pays).
engine::Prefab ResultEntryPrefab() {
  engine::Prefab prefab;
  prefab.name = "ResultEntry";
  prefab.kind = engine::TransformKind::kRect;
  // Captures nothing and makes its own SceneKit from the root's engine, because the prefab is
  // stored in the room and can outlive the local SceneKit the scene was built with.
  prefab.build = [](kit::GameObject& root) {
    kit::SceneKit b(root.engine());
    root.rect_transform()->size_delta = kEntrySize;
    b.Panel("Image", &root, {0, 70}, {320, 240}, Color::White());
    // Same centre as the flag and made after it, 40 larger each way, so a rim of 20 shows around
    // the flag.
    b.Panel("ItemGrade", &root, {0, 70}, {360, 280}, Color::White());
    engine::Label* name = b.Text("ItemName", &root, {0, -120}, {390, 60}, "", 34.0f);
    name->set_bold(true);
    engine::Label* status = b.Text("ItemStatus", &root, {0, -180}, {390, 60}, "", 46.0f);
    status->set_bold(true);
  };
  return prefab;
}

// Fills in the room's pointers to the content, the entry prefab, the bursts and the panel itself.
// The grid starts empty. `canvasbox` must already carry its buttonAction, which is looked up here
// and not added.
void BuildResultPanel(kit::SceneKit& b, kit::GameObject& canvasbox, GachaManager& room) {
  kit::GameObject* backdrop = Backdrop(b, "resultPanel", &canvasbox);
  kit::GameObject* popup = b.Picture("ResultPopup", backdrop, {0, -20}, {980, 1360}, "ui/popup");
  b.Text("ResultTitle", popup, {0, 585}, {900, 110}, "YOU GOT", 80.0f, kit::kGold)->set_bold(true);
  kit::GameObject* content = b.Ui("resultContent", popup, {0, 40}, {820, 920});
  auto* grid = content->AddComponent<engine::GridLayout>();
  grid->cell_size = kEntrySize;
  grid->spacing = {20, 20};
  grid->constraint = engine::GridConstraint::kFixedColumnCount;
  grid->constraint_count = 2;
  room.resultContent = content;
  room.itemImagePrefab = ResultEntryPrefab();

  auto* buttons = canvasbox.GetComponent<buttonAction>();
  kit::GameObject* close =
      b.ArtButton("ResultClose", popup, {0, -560}, {420, 140}, "OK",
                  On(&room, &GachaManager::CloseResultPanel), "ui/btn_gold", kOnGold);
  // A second listener beside the one ArtButton was given: one press of OK runs both
  // GachaManager::CloseResultPanel and buttonAction::Destroy.
  close->GetComponent<engine::Button>()->AddListener(On(buttons, &buttonAction::Destroy));

  // The bursts hang from the backdrop and not from the popup: their positions count from the
  // canvas centre, and they are hidden along with the panel.
  room.ParticleA = b.Particles("ParticleA", backdrop, {-330, 560}, kit::kGold);
  room.ParticleB = b.Particles("ParticleB", backdrop, {330, 560}, kit::kCream);
  room.ParticleC = b.Particles("ParticleC", backdrop, {0, 300}, {1.0f, 0.45f, 0.55f, 1.0f});
  backdrop->SetActive(false);
  // The room holds the backdrop, not the popup inside it, so one SetActive switches the dimming,
  // the touch block and the contents together.
  room.resultPanel = backdrop;
}

void BuildSetPopup(kit::SceneKit& b, kit::GameObject& canvasbox, GachaManager& room) {
  kit::GameObject* backdrop = Backdrop(b, "setCompletionPopup", &canvasbox);
  kit::GameObject* popup = b.Picture("SetPopup", backdrop, {0, 0}, {900, 760}, "ui/popup_small");
  b.Text("SetPopupTitle", popup, {0, 270}, {820, 100}, "SET COMPLETED", 72.0f, kit::kGold)
      ->set_bold(true);
  room.setCompletionText = b.Text("setCompletionText", popup, {0, 140}, {820, 100}, "", 64.0f);
  room.setCompletionText->set_bold(true);
  b.Text("SetPrizeCaption", popup, {0, 30}, {820, 60}, "PRIZE", 40.0f);
  // Groups the coin and the amount: their offsets count from this box, so moving it moves both.
  kit::GameObject* prize = b.Ui("SetPrize", popup, {0, -60}, {600, 110});
  b.Picture("SetPrizeCoin", prize, {-200, 0}, {80, 80}, "ui/coin");
  room.rewardText = b.Text("rewardText", prize, {40, 0}, {420, 110}, "", 80.0f, kit::kGold);
  room.rewardText->set_bold(true);
  b.ArtButton("SetPopupClose", popup, {0, -250}, {380, 130}, "CLAIM",
              On(&room, &GachaManager::CloseSetCompletionPopup), "ui/btn_green", kit::kCream);
  backdrop->SetActive(false);
  room.setCompletionPopup = backdrop;
}

void BuildPhasePopup(kit::SceneKit& b, kit::GameObject& canvasbox, GachaManager& room) {
  kit::GameObject* backdrop = Backdrop(b, "allSetsCompletionPopup", &canvasbox);
  kit::GameObject* popup = b.Picture("PhasePopup", backdrop, {0, 0}, {960, 900}, "ui/popup");
  b.Text("PhasePopupTitle", popup, {0, 385}, {880, 100}, "GRAND PRIZE", 80.0f, kit::kGold)
      ->set_bold(true);
  room.allSetsCompletionText =
      b.Text("allSetsCompletionText", popup, {0, 150}, {860, 200}, "", 44.0f);
  room.allSetsRewardText =
      b.Text("allSetsRewardText", popup, {0, -60}, {860, 120}, "", 64.0f, kit::kGold);
  room.allSetsRewardText->set_bold(true);
  b.ArtButton("PhasePopupClose", popup, {0, -300}, {380, 130}, "CLAIM",
              On(&room, &GachaManager::CloseAllSetsCompletionPopup), "ui/btn_green", kit::kCream);
  backdrop->SetActive(false);
  room.allSetsCompletionPopup = backdrop;
}

}  // namespace

// Declared in CollectionLayout.hpp, which is why the builders above can call it before this
// definition. The parameter `kit` does not get in the way of `kit::kCanvasWidth`, since a name
// before `::` is looked up only among namespaces and types.
kit::GameObject* Backdrop(kit::SceneKit& kit, std::string name, kit::GameObject* parent) {
  return kit.Panel(std::move(name), parent, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight},
                   {0.0f, 0.0f, 0.0f, 0.72f});
}

// The order of the calls is the drawing order, as later children lie over earlier ones: the set
// popup covers the result panel, and the phase popup covers both.
void BuildBoxRoomPopups(kit::SceneKit& b, kit::GameObject& canvasbox, GachaManager& room) {
  BuildResultPanel(b, canvasbox, room);
  BuildSetPopup(b, canvasbox, room);
  BuildPhasePopup(b, canvasbox, room);
}

}  // namespace velmora::collection_layout
