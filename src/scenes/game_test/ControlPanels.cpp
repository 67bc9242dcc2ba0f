// The bottom bar, in the colour of the table's felt: the betting panel, the action panel and the
// auto toggle.
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/dealshake.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

namespace {

constexpr kit::Vec2 kBarPosition{0, -1200};
constexpr kit::Vec2 kBarSize{1080, 160};

// A darker shade of each table's felt (Singapore green, Macao red, Vegas teal).
Color BarColour(int stage) {
  switch (stage) {
    case 1:
      return {0.30f, 0.05f, 0.09f, 0.92f};
    case 2:
      return {0.03f, 0.22f, 0.27f, 0.92f};
    default:
      return {0.05f, 0.25f, 0.13f, 0.92f};
  }
}

kit::GameObject* Bar(const TableScene& scene, const char* name) {
  kit::GameObject* bar =
      scene.kit.Panel(name, &scene.canvas, kBarPosition, kBarSize, BarColour(scene.stage));
  scene.kit.Panel(std::string(name) + "Trim", bar, {0, kBarSize.y / 2 - 2}, {kBarSize.x, 4},
                  kit::kGold);
  return bar;
}

}  // namespace

void BuildControlPanels(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;

  kit::GameObject* bet_panel = Bar(scene, "BetPanel");
  Face(scene,
       b.Button("Clear", bet_panel, {-390, 0}, {230, 120}, "Clear", On(&game, &Game::ClearBetBtn)),
       "btn_red");
  Face(scene,
       b.Button("LastBet", bet_panel, {-130, 0}, {230, 120}, "Last", On(&game, &Game::LastBetBtn)),
       "btn_blue");
  Face(scene, b.Button("x2", bet_panel, {130, 0}, {230, 120}, "x2", On(&game, &Game::x2btn)),
       "btn_gold");
  kit::GameObject* deal =
      b.Button("Deal", bet_panel, {390, 0}, {230, 120}, "Deal", On(&game, &Game::DealBtn));
  Face(scene, deal, "btn_green");
  deal->AddComponent<dealshake>();
  bet_panel->SetActive(false);

  kit::GameObject* action_panel = Bar(scene, "ActionPanel");
  Face(scene, b.Button("Hit", action_panel, {-424, 0}, {196, 120}, "Hit", On(&game, &Game::HitBtn)),
       "btn_green");
  Face(scene,
       b.Button("Stay", action_panel, {-212, 0}, {196, 120}, "Stand", On(&game, &Game::StayBtn)),
       "btn_red");
  Face(scene,
       b.Button("Double", action_panel, {0, 0}, {196, 120}, "Double", On(&game, &Game::DoubleBtn)),
       "btn_gold");
  Face(scene,
       b.Button("Split", action_panel, {212, 0}, {196, 120}, "Split", On(&game, &Game::SplitBtn)),
       "btn_blue");
  kit::GameObject* surrender = b.Button("SurrenderBtn", action_panel, {424, 0}, {196, 120},
                                        "Give up", On(&game, &Game::Surrenderbtn));
  Face(scene, surrender, "btn_gray");
  surrender->SetActive(false);
  game.SurrenderBtn = surrender;
  action_panel->SetActive(false);
  game.panels = {bet_panel, action_panel};

  kit::GameObject* auto_button = b.Button("Auto", &scene.canvas, {440, -860}, {170, 90}, "",
                                          On(&game, &Game::AutoBtn), Color::Clear());
  kit::GameObject* off = b.Picture("AutoOff", auto_button, {0, 0}, {170, 90}, "btn_gray");
  b.Text("AutoOffCaption", off, {0, 4}, {170, 90}, "AUTO", 36.0f, kit::kCream);
  kit::GameObject* on = b.Picture("AutoOn", auto_button, {0, 0}, {170, 90}, "btn_green");
  b.Text("AutoOnCaption", on, {0, 4}, {170, 90}, "AUTO ON", 32.0f, kit::kCream);
  game.AutoBetParent = {off, on};
}

}  // namespace velmora::table_layout
