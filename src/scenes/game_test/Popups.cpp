// The popups over the table, hidden until asked for: insurance, the card-count legend, the
// statistics and the box-tier popup.
#include "collection/PopupController.hpp"
#include "lobby/Userinfopopup.hpp"
#include "platform/engine/ui/button.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/countpopupclose.hpp"

namespace velmora::table_layout {

using kit::On;

void BuildPopups(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;

  kit::GameObject* insurance = b.Panel("InsurePanels", canvas, {0, 0}, {760, 420}, kit::kDark);
  b.Text("InsureCaption", insurance, {0, 110}, {700, 100}, "INSURANCE?", 60.0f, kit::kGold);
  b.Button("Insure", insurance, {-170, -80}, {280, 120}, "Yes", On(&game, &Game::Insure));
  b.Button("Dont", insurance, {170, -80}, {280, 120}, "No", On(&game, &Game::DontBtn));
  insurance->SetActive(false);
  game.InsurePanels = insurance;

  kit::GameObject* counting = b.Panel("countingpopup", canvas, {0, 300}, {760, 500}, kit::kDark);
  b.Text("countingCaption", counting, {0, 120}, {700, 200}, "Hi-Lo: 2-6 +1, 7-9 0,\n10-A -1",
         44.0f);
  kit::GameObject* close = b.Button("CountClose", counting, {0, -160}, {240, 110}, "Close", {});
  auto* closer = close->AddComponent<countpopupclose>();
  closer->Cardcountpopup = counting;
  close->GetComponent<engine::Button>()->AddListener(On(closer, &countpopupclose::close));
  counting->SetActive(false);
  game.countingpopup = counting;

  kit::GameObject* stats = b.Panel("userpopup", canvas, {0, 300}, {760, 600}, kit::kDark);
  stats->AddComponent<Userinfopopup>();
  stats->SetActive(false);
  game.userpopup = stats;

  kit::GameObject* box_popup = b.Ui("PopupController", canvas, {-630, -700}, {300, 160});
  game.PopupController = box_popup->AddComponent<PopupController>();
}

}  // namespace velmora::table_layout
