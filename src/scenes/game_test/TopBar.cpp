// The felt behind everything, and the top bar: back, balance, audio and count buttons, the true
// count and the shoe counter.
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

void BuildFelt(const TableScene& scene) {
  // The stage's image is set by the controller.
  scene.game.BG = scene.kit.Sprite("BG", &scene.canvas, {0, 280, 0},
                                   {kit::kCanvasWidth, kit::kCanvasHeight + 560, 1}, -100);
}

void BuildTopBar(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  b.Button("BackBtn", canvas, {-450, 1220}, {140, 120}, "Back", On(&game, &Game::BackBtn));
  game.myMoneyText = b.Text("myMoneyText", canvas, {-80, 1220}, {440, 100}, "", 60.0f, kit::kGold);
  kit::GameObject* bgm =
      b.Button("BGM", canvas, {230, 1220}, {120, 120}, "", On(&game, &Game::BGMOFF));
  game.bgmOn = kit::Of(b.Text("bgmOn", bgm, {0, 0}, {120, 120}, "BGM", 34.0f, Color::Black()));
  game.bgmOFF =
      kit::Of(b.Text("bgmOFF", bgm, {0, 0}, {120, 120}, "bgm off", 30.0f, Color::Black()));
  game.bgmOFF->SetActive(false);
  kit::GameObject* sfx =
      b.Button("SFX", canvas, {360, 1220}, {120, 120}, "", On(&game, &Game::SFXOFF));
  // The effects icons show the opposite sense to the music's (see Game::SFXOFF).
  game.sfxOn = kit::Of(b.Text("sfxOn", sfx, {0, 0}, {120, 120}, "sfx off", 30.0f, Color::Black()));
  game.sfxOFF = kit::Of(b.Text("sfxOFF", sfx, {0, 0}, {120, 120}, "SFX", 34.0f, Color::Black()));
  game.sfxOn->SetActive(false);
  b.Button("CardCount", canvas, {470, 1220}, {110, 120}, "HL",
           On(&game, &Game::CardCountpopupopen));
  b.Text("TrueCountCaption", canvas, {-380, 1110}, {300, 50}, "TRUE COUNT", 30.0f);
  game.CardCountingText = b.Text("CardCountingText", canvas, {-380, 1060}, {300, 60}, "", 44.0f);
  b.Text("ShoeCaption", canvas, {380, 1110}, {300, 50}, "SHOE", 30.0f);
  game.carddeckCountText = b.Text("carddeckCountText", canvas, {380, 1060}, {300, 60}, "", 44.0f);
}

}  // namespace velmora::table_layout
