// The popups over the practice table, hidden until asked for: the insurance offer, the no-money
// popup and the mission panel.
#include "legacy_table/Game2.hpp"
#include "platform/engine/ui/button.hpp"
#include "scenes/legacy/LegacyLayout.hpp"

namespace velmora::legacy_layout {

using kit::Color;
using kit::On;

// The scene builds this region last because later regions draw over earlier ones and a popup has
// to cover the table. Each popup is filled, switched off and then stored in its Game2 field.
void BuildPopups(const LegacyScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game2& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;

  kit::GameObject* insurance = b.Picture("InsurePanels", canvas, {0, 330}, {760, 380}, "popup");
  b.Text("InsureCaption", insurance, {0, 100}, {700, 100}, "INSURANCE?", 64.0f, kit::kGold);
  // With centres at -170 and 170 and a width of 280, the two answers span -310 to -30 and 30 to
  // 310, inside the 760 wide panel.
  ArtButton(scene, "Insure", insurance, {-170, -70}, {280, 120}, "Yes", On(&game, &Game2::Insure),
            "btn_green");
  ArtButton(scene, "Dont", insurance, {170, -70}, {280, 120}, "No", On(&game, &Game2::DontBtn),
            "btn_red");
  insurance->SetActive(false);
  game.InsurePanels = insurance;

  kit::GameObject* no_money = b.Picture("noMoneyPop", canvas, {0, 330}, {760, 440}, "popup");
  b.Text("noMoneyCaption", no_money, {0, 120}, {700, 140}, "NOT ENOUGH CHIPS", 60.0f, kit::kGold);
  ArtButton(scene, "PopUpClaim", no_money, {-150, -90}, {320, 130}, "+500 chips",
            On(&game, &Game2::PopUpClaimbtn), "btn_green");
  ArtButton(scene, "PopUpX", no_money, {200, -90}, {200, 130}, "Close",
            On(&game, &Game2::PopUpXbtn), "btn_red");
  no_money->SetActive(false);
  game.noMoneyPop = no_money;

  kit::GameObject* missions = b.Picture("missionUi", canvas, {0, 200}, {840, 760}, "popup");
  // The text reaches down to 20 - 230 = -210 and the close button up to -290 + 60 = -230, so they
  // do not overlap.
  game.missionText = b.Text("missionText", missions, {0, 20}, {780, 460}, "", 50.0f);
  // The empty action leaves the button without a listener; the next statement adds one that hides
  // the panel directly, with no Game2 method involved.
  kit::GameObject* close =
      ArtButton(scene, "MissionClose", missions, {0, -290}, {260, 120}, "Close", {}, "btn_red");
  close->GetComponent<engine::Button>()->AddListener(
      On(missions, &kit::GameObject::SetActive, false));
  missions->SetActive(false);
  game.missionUi = missions;
}

}  // namespace velmora::legacy_layout
