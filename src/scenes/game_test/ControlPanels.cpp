// The bottom bar: the betting panel, the action panel and the auto toggle.
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/dealshake.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

void BuildControlPanels(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;

  kit::GameObject* bet_panel = b.Panel("BetPanel", canvas, {0, -1200}, {1080, 160}, kit::kFelt);
  b.Button("Clear", bet_panel, {-390, 0}, {220, 120}, "Clear", On(&game, &Game::ClearBetBtn));
  b.Button("LastBet", bet_panel, {-130, 0}, {220, 120}, "Last", On(&game, &Game::LastBetBtn));
  b.Button("x2", bet_panel, {130, 0}, {220, 120}, "x2", On(&game, &Game::x2btn));
  kit::GameObject* deal =
      b.Button("Deal", bet_panel, {390, 0}, {220, 120}, "Deal", On(&game, &Game::DealBtn));
  deal->AddComponent<dealshake>();
  bet_panel->SetActive(false);

  kit::GameObject* action_panel =
      b.Panel("ActionPanel", canvas, {0, -1200}, {1080, 160}, kit::kFelt);
  b.Button("Hit", action_panel, {-420, 0}, {190, 120}, "Hit", On(&game, &Game::HitBtn));
  b.Button("Stay", action_panel, {-210, 0}, {190, 120}, "Stand", On(&game, &Game::StayBtn));
  b.Button("Double", action_panel, {0, 0}, {190, 120}, "Double", On(&game, &Game::DoubleBtn));
  b.Button("Split", action_panel, {210, 0}, {190, 120}, "Split", On(&game, &Game::SplitBtn));
  kit::GameObject* surrender = b.Button("SurrenderBtn", action_panel, {420, 0}, {190, 120},
                                        "Give up", On(&game, &Game::Surrenderbtn));
  surrender->SetActive(false);
  game.SurrenderBtn = surrender;
  action_panel->SetActive(false);
  game.panels = {bet_panel, action_panel};

  kit::GameObject* auto_button =
      b.Button("Auto", canvas, {440, -860}, {170, 90}, "", On(&game, &Game::AutoBtn));
  game.AutoBetParent = {
      kit::Of(b.Text("AutoOff", auto_button, {0, 0}, {170, 90}, "AUTO", 36.0f, Color::Black())),
      kit::Of(b.Text("AutoOn", auto_button, {0, 0}, {170, 90}, "AUTO ON", 32.0f, Color::Black()))};
}

}  // namespace velmora::table_layout
