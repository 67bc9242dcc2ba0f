// The bottom bar, in the colour of the table's felt: the betting panel, the action panel and the
// auto toggle.
#include <string>
#include <vector>

#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/dealshake.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

namespace {

constexpr kit::Vec2 kBarPosition{0, -1200};
// With its centre at y -1200 the bar covers -1280 to -1120.
constexpr kit::Vec2 kBarSize{1080, 160};

// A darker shade of each table's felt (Singapore green, Macao red, Vegas teal).
Color BarColour(int stage) {
  switch (stage) {
    case 1:
      return {0.30f, 0.05f, 0.09f, 0.92f};
    case 2:
      return {0.03f, 0.22f, 0.27f, 0.92f};
    // Stage 0 and any unknown stage share this shade, so a bar always gets a colour.
    default:
      return {0.05f, 0.25f, 0.13f, 0.92f};
  }
}

// The name is the object's name and the caption is what the player reads; they differ for "Stay",
// shown as "Stand". The action must be a Game method without arguments. Rows that leave out the
// ink get cream.
struct BarButton {
  const char* name;
  const char* caption;
  void (Game::*action)();
  const char* face;
  Color ink = kit::kCream;
};

// The order counts twice: it is the order on screen from left to right, and BuildControlPanels
// picks Deal as entry 4 of Bar's result. Move a row and that index must follow.
const BarButton kBetButtons[] = {{"Clear", "Clear", &Game::ClearBetBtn, "btn_red"},
                                 {"LastBet", "Last", &Game::LastBetBtn, "btn_blue"},
                                 {"x2", "x2", &Game::x2btn, "btn_gold", kOnGold},
                                 {"Deal", "Deal", &Game::DealBtn, "btn_green"}};
// "SurrenderBtn" must stay the fifth row, because BuildControlPanels takes entry 5 as the
// surrender button.
const BarButton kActionButtons[] = {{"Hit", "Hit", &Game::HitBtn, "btn_green"},
                                    {"Stay", "Stand", &Game::StayBtn, "btn_red"},
                                    {"Double", "Double", &Game::DoubleBtn, "btn_gold", kOnGold},
                                    {"Split", "Split", &Game::SplitBtn, "btn_blue"},
                                    {"SurrenderBtn", "Give up", &Game::Surrenderbtn, "btn_gray"}};

// A hidden bar across the bottom with its buttons spread evenly, in the buttons' order.
template <size_t N>
std::vector<kit::GameObject*> Bar(const TableScene& scene, const char* name,
                                  const BarButton (&buttons)[N]) {
  kit::GameObject* bar =
      scene.kit.Panel(name, &scene.canvas, kBarPosition, kBarSize, BarColour(scene.stage));
  scene.kit.Panel(std::string(name) + "Trim", bar, {0, kBarSize.y / 2 - 2}, {kBarSize.x, 4},
                  kit::kGold);
  bar->SetActive(false);
  constexpr float kMargin = 14.0f;
  // Four buttons get (1080 - 28) / 4 = 263 each, five get 210.4.
  const float pitch = (kBarSize.x - 2 * kMargin) / float(N);
  // The bar itself is entry 0, so button i of the table is entry i + 1.
  std::vector<kit::GameObject*> made{bar};
  for (size_t i = 0; i < N; ++i) {
    const BarButton& button = buttons[i];
    // The half step puts each button in the middle of its share: with four, the centres run from
    // -394.5 to 394.5.
    const float x = -kBarSize.x / 2 + kMargin + pitch * (float(i) + 0.5f);
    // Taking 16 off the pitch leaves a gap of 16 between neighbours.
    made.push_back(scene.kit.Button(button.name, bar, {x, 0}, {pitch - 16, 120}, button.caption,
                                    On(&scene.game, button.action)));
    Face(scene, made.back(), button.face, button.ink);
  }
  return made;
}

}  // namespace

void BuildControlPanels(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;

  const std::vector<kit::GameObject*> betting = Bar(scene, "BetPanel", kBetButtons);
  betting[4]->AddComponent<dealshake>();  // Deal
  const std::vector<kit::GameObject*> actions = Bar(scene, "ActionPanel", kActionButtons);
  kit::GameObject* surrender = actions[5];
  // Hidden on its own, so showing the action bar does not bring it up; its place stays empty
  // because the other buttons do not move.
  surrender->SetActive(false);
  game.SurrenderBtn = surrender;
  // Betting is panel 0 and actions panel 1; code that indexes the panels relies on this order.
  game.panels = {betting[0], actions[0]};

  // The button has no caption and a clear face, as the two pictures on it give it its look.
  kit::GameObject* auto_button = b.Button("Auto", &scene.canvas, {440, -860}, {170, 90}, "",
                                          On(&game, &Game::AutoBtn), Color::Clear());
  kit::GameObject* off = b.Picture("AutoOff", auto_button, {0, 0}, {170, 90}, "btn_gray");
  b.Text("AutoOffCaption", off, {0, 4}, {170, 90}, "AUTO", 36.0f, kit::kCream);
  kit::GameObject* on = b.Picture("AutoOn", auto_button, {0, 0}, {170, 90}, "btn_green");
  b.Text("AutoOnCaption", on, {0, 4}, {170, 90}, "AUTO ON", 32.0f, kit::kCream);
  // Off is entry 0 and on is entry 1, so a flag can serve as the index.
  game.AutoBetParent = {off, on};
}

}  // namespace velmora::table_layout
