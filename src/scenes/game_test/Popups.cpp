// The popups over the table, hidden until asked for: insurance and the card count.
#include "platform/engine/ui/button.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/countpopupclose.hpp"

namespace velmora::table_layout {

using kit::On;

namespace {

// Between the felt's lettering and the player's cards, so the offer hides neither.
void BuildInsuranceOffer(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* insurance =
      b.Picture("InsurePanels", &scene.canvas, {0, 45}, {640, 300}, "panel");
  b.Text("InsureCaption", insurance, {0, 75}, {600, 90}, "INSURANCE?", 56.0f, kit::kGold);
  Face(
      scene,
      b.Button("Insure", insurance, {-150, -60}, {250, 110}, "Yes", On(&scene.game, &Game::Insure)),
      "btn_green");
  Face(scene,
       b.Button("Dont", insurance, {150, -60}, {250, 110}, "No", On(&scene.game, &Game::DontBtn)),
       "btn_red");
  insurance->SetActive(false);
  scene.game.InsurePanels = insurance;
}

// The true count (written by the controller at the set-up and at every hand's start) with the
// Hi-Lo tags it counts by.
void BuildCountPopup(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  // Over the middle of the felt, clear of its lettering and of the bet circle while betting.
  kit::GameObject* counting =
      b.Picture("countingpopup", &scene.canvas, {0, 220}, {760, 600}, "popup_small");
  b.Text("countingTitle", counting, {0, 221}, {700, 80}, "CARD COUNT", 52.0f, kit::kGold);
  b.Text("TrueCountCaption", counting, {0, 130}, {700, 50}, "TRUE COUNT", 34.0f);
  scene.game.CardCountingText =
      b.Text("CardCountingText", counting, {0, 50}, {700, 110}, "", 96.0f, kit::kGold);
  b.Text("countingCaption", counting, {0, -80}, {700, 110}, "Hi-Lo: 2-6 +1, 7-9 0,\n10-A -1",
         38.0f);
  kit::GameObject* close = b.Button("CountClose", counting, {0, -210}, {240, 100}, "Close", {});
  Face(scene, close, "btn_gold", kOnGold);
  auto* closer = close->AddComponent<countpopupclose>();
  closer->Cardcountpopup = counting;
  close->GetComponent<engine::Button>()->AddListener(On(closer, &countpopupclose::close));
  counting->SetActive(false);
  scene.game.countingpopup = counting;
}

}  // namespace

void BuildPopups(const TableScene& scene) {
  BuildInsuranceOffer(scene);
  BuildCountPopup(scene);
}

}  // namespace velmora::table_layout
