// The dealer's side and the middle of the felt: the portrait, the dealer's total, and the result
// lines and notices that appear between the hands, below the felt's lettering.
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/HandFan.hpp"

namespace velmora::table_layout {

using kit::Color;

namespace {

// The middle of the felt, between the lettering and the player's cards.
constexpr float kResultY = 130.0f;
constexpr float kBustY = -70.0f;
// Above the middle of each split hand.
constexpr float kSplitLine1X = -196.0f;
constexpr float kSplitLine2X = 340.0f;
constexpr float kSplitResultY = 40.0f;

}  // namespace

void BuildDealerArea(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  // The stage's portrait is set by the controller.
  game.StartinfoUI = b.Panel("StartinfoUI", canvas, {0, 1000}, {260, 260}, Color::White());
  // Level with the dealer's cards, left of them.
  kit::GameObject* board =
      b.Panel("computerScoreBoard", canvas, kDealerBoardPosition, kScoreBoardSize, kit::kDark);
  game.computerScoreBoard = board;
  game.computerScoreText = b.Text("computerScoreText", board, {0, 0}, kScoreBoardSize, "", 48.0f);
  board->SetActive(false);
}

void BuildNotices(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  game.ResultText = b.Text("ResultText", canvas, {0, kResultY}, {800, 140}, "", 64.0f, kit::kGold);
  game.ResultText1 = b.Text("ResultText1", canvas, {kSplitLine1X, kSplitResultY}, {360, 120}, "",
                            48.0f, kit::kGold);
  game.ResultText2 = b.Text("ResultText2", canvas, {kSplitLine2X, kSplitResultY}, {360, 120}, "",
                            48.0f, kit::kGold);
  game.BustText = b.Text("BustText", canvas, {0, kBustY}, {400, 80}, "", 56.0f);
  game.BustText1 = b.Text("BustText1", canvas, {kSplitLine1X, kBustY}, {360, 80}, "", 48.0f);
  game.BustText2 = b.Text("BustText2", canvas, {kSplitLine2X, kBustY}, {360, 80}, "", 48.0f);
  game.shufflingText = b.Text("shufflingText", canvas, {0, kResultY}, {700, 90}, "", 56.0f);
  kit::GameObject* banner = b.Picture("checkScore", canvas, {0, kResultY}, {640, 170}, "panel");
  b.Text("checkScoreCaption", banner, {0, 0}, {640, 170}, "BLACKJACK", 80.0f, kit::kGold);
  banner->transform().set_local_scale({0, 0, 0});
  banner->SetActive(false);
  game.checkScore = banner;
}

}  // namespace velmora::table_layout
