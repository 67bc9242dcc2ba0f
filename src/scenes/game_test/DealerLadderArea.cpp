// The dealer ladder at the table: the dealer's name left of the portrait and the bankroll right
// of it, each on a plate; while a broke dealer is still at the table a "NEXT DEALER" button
// takes the bankroll's place; and the popup that brings in the new dealer with the portrait.
#include "platform/engine/ui/image.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/DealerStage.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

namespace {

constexpr kit::Vec2 kNamePlate{-275, 955};
constexpr kit::Vec2 kNamePlateSize{250, 160};
constexpr kit::Vec2 kBankrollPlate{335, 955};
constexpr kit::Vec2 kBankrollPlateSize{370, 160};
constexpr kit::Vec2 kPopupCentre{0, 250};
constexpr kit::Vec2 kPopupSize{800, 1000};
constexpr kit::Vec2 kPortraitSize{380, 380};

constexpr const char* kPortraits[] = {"Ashely", "Sofia", "Blake"};

// Shows the control only while the ladder waits for a new dealer: the bankroll was found empty
// between hands and no one has been called in yet.
class ShowWhileBankrupt : public engine::Behaviour {
 public:
  engine::Ref<DealerStage> ladder;
  engine::Ref<engine::GameObject> control;

  void Update() override {
    if (!ladder || !control)
      return;
    const bool bankrupt = ladder->DealerChangeYes && ladder->DealerCurrentMoney <= 0;
    if (control->active_self() != bankrupt)
      control->SetActive(bankrupt);
  }
};

// World sprites draw under every canvas, so inside a popup the portrait's renderer would be
// hidden by the popup itself: the renderer keeps the portrait and this image shows it.
class PortraitOnCanvas : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<engine::Image> image;

  void LateUpdate() override {
    if (!renderer || !image || image->sprite() == renderer->sprite())
      return;
    image->set_sprite(renderer->sprite());
    image->set_color(renderer->sprite() ? Color::White() : Color::Clear());
  }
};

void BuildNamePlate(const TableScene& scene, DealerStage& ladder) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* plate =
      b.Picture("DealerNamePlate", &scene.canvas, kNamePlate, kNamePlateSize, "panel");
  b.Text("DealerNameCaption", plate, {0, 45}, {230, 44}, "DEALER", 30.0f);
  ladder.DealerNameText =
      b.Text("DealerNameText", plate, {0, -18}, {230, 72}, "", 50.0f, kit::kGold);
  ladder.DealerNameText->set_bold(true);
}

void BuildBankrollPlate(const TableScene& scene, DealerStage& ladder) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* plate =
      b.Picture("DealerBankrollPlate", &scene.canvas, kBankrollPlate, kBankrollPlateSize, "panel");
  b.Text("DealerBankrollCaption", plate, {0, 52}, {340, 36}, "BANKROLL", 30.0f);
  b.Picture("DealerBankrollCoin", plate, {-135, 2}, {50, 50}, "coin");
  ladder.DealerCurrentMoneyText =
      b.Text("DealerCurrentMoneyText", plate, {25, 2}, {250, 62}, "", 48.0f, kit::kGold);
  ladder.DealerCurrentMoneyText->set_bold(true);
  b.Text("DealerMoneyCaption", plate, {-120, -50}, {80, 36}, "OF", 26.0f);
  ladder.DealerMoneyText = b.Text("DealerMoneyText", plate, {25, -50}, {250, 36}, "", 30.0f);

  kit::GameObject* next = b.Button("DealerBankrup", plate, {0, -2}, {340, 64}, "NEXT DEALER",
                                   On(&ladder, &DealerStage::DealerBankrup));
  Face(scene, next, "btn_red");
  next->SetActive(false);
  auto* watcher = plate->AddComponent<ShowWhileBankrupt>();
  watcher->ladder = &ladder;
  watcher->control = next;
}

// The children's order matters: the ladder takes the portrait's renderer from child 3.
void BuildBankrupPopup(const TableScene& scene, DealerStage& ladder) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* popup =
      b.Picture("DealerBankrupPopup", &scene.canvas, kPopupCentre, kPopupSize, "popup");
  b.Text("DealerBankrupTitle", popup, {0, 420}, {720, 100}, "DEALER BANKRUPT!", 56.0f, kit::kGold)
      ->set_bold(true);
  b.Text("DealerBankrupMessage", popup, {0, 285}, {700, 120},
         "You broke the bank!\nYour new dealer:", 42.0f);
  b.Text("DealerBankrupNote", popup, {0, -215}, {700, 60}, "with a full bankroll", 38.0f);
  kit::GameObject* portrait = b.Ui("DealerBankrupPortrait", popup, {0, 30}, kPortraitSize);
  auto* image = portrait->AddComponent<engine::Image>();
  image->set_color(Color::Clear());
  image->set_preserve_aspect(true);
  auto* renderer = portrait->AddComponent<engine::SpriteRenderer>();
  renderer->set_enabled(false);
  auto* shown = portrait->AddComponent<PortraitOnCanvas>();
  shown->renderer = renderer;
  shown->image = image;
  Face(scene,
       b.Button("DealerBankrupButton", popup, {0, -360}, {340, 120}, "OK",
                On(&ladder, &DealerStage::DealerBankrupButton)),
       "btn_gold", kOnGold);
  popup->SetActive(false);
  ladder.DealerBankrupPopup = popup;
}

}  // namespace

void BuildDealerLadder(const TableScene& scene) {
  for (const char* name : kPortraits)
    kit::EnsureSprite(scene.kit.engine().resources(), name);
  auto* ladder = scene.kit.engine().CreateObject("DealerStage")->AddComponent<DealerStage>();
  ladder->DealerMax = 3;
  BuildNamePlate(scene, *ladder);
  BuildBankrollPlate(scene, *ladder);
  BuildBankrupPopup(scene, *ladder);
}

}  // namespace velmora::table_layout
