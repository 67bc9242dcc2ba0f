// The player's side: the hand totals, the bet spots with their stake labels, the insurance
// stake, the limit notices and the chip rack.
#include <string>

#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/HandFan.hpp"
#include "table/betTextMove.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::Vec3;

namespace {

// The spots and stake labels move inside this area by the table's local positions: the chip at
// local y 163 while betting and -150 while playing, its stake 100 units below it. Placed so the
// playing chip lies below the player's cards, in the circle printed on the felt.
constexpr kit::Vec2 kBetAreaPosition{0, -330};

}  // namespace

void BuildPlayerArea(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  kit::GameObject* board =
      b.Panel("myScoreBoard", canvas, {-356.1f, -350}, kScoreBoardSize, kit::kDark);
  game.myScoreBoard = board;
  game.myScoreText = b.Text("myScoreText", board, {0, 0}, kScoreBoardSize, "");
  board->SetActive(false);
  kit::GameObject* board2 =
      b.Panel("myScoreBoard2", canvas, {0, -350}, kScoreBoardSize, kit::kDark);
  game.myScoreBoard2 = board2;
  game.myScoreText2 = b.Text("myScoreText2", board2, {0, 0}, kScoreBoardSize, "");
  board2->SetActive(false);

  kit::GameObject* bet_area = b.Ui("BetArea", canvas, kBetAreaPosition, {1080, 600});
  const Vec3 chip_scale{kChipScale, kChipScale, 1};
  game.betSprite = b.Sprite("betSprite", bet_area, {0, 163, 0}, chip_scale, -30);
  game.betSprite1 = b.Sprite("betSprite1", bet_area, {0, -250, 0}, chip_scale, -30);
  game.betSprite2 = b.Sprite("betSprite2", bet_area, {0, -250, 0}, chip_scale, -30);
  game.betText = b.Text("betText", bet_area, {0, 45}, {360, 70}, "", 48.0f, kit::kGold);
  game.betText->game_object().AddComponent<betTextMove>();
  game.betText2 = b.Text("betText2", bet_area, {0, -245}, {360, 70}, "", 48.0f, kit::kGold);
  game.betText2->game_object().AddComponent<betTextMove>();
  // On the felt's insurance line, right of its lettering; the stake label goes half a unit
  // below it (set by the controller).
  game.insurebetSprite = b.Sprite("insurebetSprite", canvas, {400, 315, 0}, chip_scale, -30);
  game.insurebettext =
      b.Text("insurebettext", canvas, {400, 183}, {240, 60}, "", 40.0f, kit::kGold);
  game.maxBetText = b.Text("maxBetText", canvas, {0, -820}, {640, 70}, "", 44.0f);
  game.Nomoneyinsure = b.Text("Nomoneyinsure", canvas, {0, -700}, {800, 60}, "", 40.0f);
}

void BuildChipRack(const TableScene& scene) {
  kit::GameObject* rack = scene.kit.Ui("chipParent", &scene.canvas, {0, kChipRackY}, {1080, 200});
  scene.game.chipParent = rack;
  for (int i = 0; i < 5; ++i) {
    scene.kit.Button("chip" + std::to_string(i), rack, {-400.0f + 200.0f * i, 0}, {170, 170}, "",
                     kit::On(&scene.game, &Game::ChipBtn, i), Color::White());
  }
  scene.game.chips.assign(5, nullptr);
}

}  // namespace velmora::table_layout
