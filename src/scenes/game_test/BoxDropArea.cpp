// The table's box drop: the alert that slides in from the left edge when a hand wins a box, the
// box-tier popup the table's betting addresses (kept off screen), and the binding that rolls for
// a box after every hand.
#include "collection/BoxGetAlert.hpp"
#include "collection/BoxPick.hpp"
#include "collection/PopupController.hpp"
#include "collection/TableBoxDrop.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

using kit::On;

namespace {

// The lane at the left edge between the dealer's total and the dealer's name, clear of the
// dealer's cards; 180 wide so that at x -630 the whole alert is off the window.
constexpr float kLaneY = 785.0f;
constexpr kit::Vec2 kAlertSize{180, 160};

std::shared_ptr<engine::Sprite> BoxSprite(const TableScene& scene, int tier) {
  const std::string name = "box_tier" + std::to_string(tier);
  kit::EnsureSprite(scene.kit.engine().resources(), name);
  return scene.kit.engine().resources().LoadSprite(name);
}

PopupController* BuildTierPopup(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* popup =
      b.Picture("PopupController", &scene.canvas, {-630, kLaneY}, kAlertSize, "box_alert");
  auto* controller = popup->AddComponent<PopupController>();
  controller->popupRect = popup;
  controller->game = &scene.game;
  controller->popupImage = popup->GetComponent<engine::Image>();
  engine::Ref<engine::GameObject>* boxes[] = {&controller->box1, &controller->box2,
                                              &controller->box3};
  for (int tier = 1; tier <= 3; ++tier) {
    kit::GameObject* box =
        b.Ui("box" + std::to_string(tier), popup, {-55.0f + 55.0f * float(tier - 1), 0}, {50, 50});
    box->AddComponent<engine::Image>()->set_sprite(BoxSprite(scene, tier));
    *boxes[tier - 1] = box;
  }
  return controller;
}

BoxGetAlert* BuildAlert(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* panel = b.Picture("BoxGetAlert", &scene.canvas, {BoxGetAlert::kHiddenX, kLaneY},
                                     kAlertSize, "box_alert");
  auto* alert = panel->AddComponent<BoxGetAlert>(scene.game.boxpick);
  alert->popupRect = panel;
  alert->game = &scene.game;
  for (int tier = 1; tier <= 3; ++tier)
    alert->boxsprite.push_back(BoxSprite(scene, tier));
  b.Text("BoxAlertTitle", panel, {0, 56}, {170, 40}, "NEW BOX!", 24.0f, kit::kGold)->set_bold(true);
  kit::GameObject* picture = b.Ui("boximage", panel, {0, 7}, {100, 64});
  alert->boximage = picture->AddComponent<engine::Image>();
  alert->boximage->set_preserve_aspect(true);
  alert->boximage->set_raycast_target(false);
  alert->boximage->set_sprite(alert->boxsprite.front());
  kit::GameObject* open = b.Button("BoxAlertOpen", panel, {0, -50}, {150, 48}, "OPEN",
                                   On(alert, &BoxGetAlert::GoInventory));
  Face(scene, open, "btn_gold", kOnGold);
  return alert;
}

}  // namespace

void BuildBoxDrop(const TableScene& scene) {
  Game& game = scene.game;
  PopupController* popup = BuildTierPopup(scene);
  game.PopupController = popup;
  BoxGetAlert* alert = BuildAlert(scene);
  if (game.boxpick)
    game.boxpick->popupcontroller = popup;
  auto* drop = scene.kit.engine().CreateObject("TableBoxDrop")->AddComponent<TableBoxDrop>();
  drop->game = &game;
  drop->boxpick = game.boxpick;
  drop->alert = alert;
}

}  // namespace velmora::table_layout
