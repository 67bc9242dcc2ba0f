// The dealer's side and the middle of the felt: the portrait, the dealer's total, and the result
// lines and notices that appear between the hands.
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

using kit::Color;

void BuildDealerArea(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  game.StartinfoUI = b.Panel("StartinfoUI", canvas, {0, 1010}, {420, 300}, Color::White());
  kit::GameObject* board =
      b.Panel("computerScoreBoard", canvas, {-356, 560}, {170, 80}, kit::kDark);
  game.computerScoreBoard = board;
  game.computerScoreText = b.Text("computerScoreText", board, {0, 0}, {170, 80}, "");
  board->SetActive(false);
}

void BuildNotices(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  game.ResultText = b.Text("ResultText", canvas, {0, 190}, {800, 160}, "", 64.0f, kit::kGold);
  game.ResultText1 = b.Text("ResultText1", canvas, {-264, 60}, {420, 140}, "", 48.0f, kit::kGold);
  game.ResultText2 = b.Text("ResultText2", canvas, {396, 60}, {420, 140}, "", 48.0f, kit::kGold);
  game.BustText = b.Text("BustText", canvas, {0, -60}, {400, 80}, "", 56.0f);
  game.BustText1 = b.Text("BustText1", canvas, {-264, -60}, {400, 80}, "", 48.0f);
  game.BustText2 = b.Text("BustText2", canvas, {396, -60}, {400, 80}, "", 48.0f);
  game.shufflingText = b.Text("shufflingText", canvas, {0, 300}, {700, 90}, "", 56.0f);
  kit::GameObject* banner = b.Panel("checkScore", canvas, {0, 190}, {700, 180}, kit::kGold);
  b.Text("checkScoreCaption", banner, {0, 0}, {700, 180}, "BLACKJACK", 80.0f, Color::Black());
  banner->transform().set_local_scale({0, 0, 0});
  banner->SetActive(false);
  game.checkScore = banner;
}

}  // namespace velmora::table_layout
