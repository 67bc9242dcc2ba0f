// The felt behind everything, and the top bar: back, balance, the music, effects and count
// buttons, and the shoe with its counter.
#include <functional>
#include <utility>

#include "platform/engine/ui/label.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

using kit::Color;
using kit::On;

namespace {

// The felt's image is 1080 x 3040 canvas units. The table slides it between local y 280
// (betting) and 40 (playing) while the bet spot slides 313 units; seen through a frame scaled
// by the ratio of the two, the circle printed on it stays round the bet chip in both places.
constexpr float kFeltHeight = 3040.0f;
constexpr float kFeltFrameScale = 313.0f / 240.0f;
// Where the felt's centre lies while playing: its rail then runs behind the top bar.
constexpr float kFeltPlayingY = -156.0f;

constexpr float kTopRowY = 1220.0f;
constexpr float kSecondRowY = 1105.0f;
constexpr kit::Vec2 kIconSize{100, 100};

// A button of the top row that draws nothing itself: its pictures are its looks.
kit::GameObject* IconButton(const TableScene& scene, const char* name, float x,
                            std::function<void()> action) {
  return scene.kit.Button(name, &scene.canvas, {x, kTopRowY}, kIconSize, "", std::move(action),
                          Color::Clear());
}

}  // namespace

void BuildFelt(const TableScene& scene) {
  kit::GameObject* frame =
      scene.kit.Ui("FeltFrame", &scene.canvas, {0, kFeltPlayingY - 40.0f * kFeltFrameScale},
                   {kit::kCanvasWidth, kit::kCanvasHeight});
  frame->transform().set_local_scale({kFeltFrameScale, kFeltFrameScale, 1});
  // The stage's image is set by the controller.
  scene.game.BG = scene.kit.Sprite(
      "BG", frame, {0, 280, 0},
      {kit::kCanvasWidth / kFeltFrameScale, kFeltHeight / kFeltFrameScale, 1}, -100);
}

void BuildTopBar(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  kit::GameObject* back = IconButton(scene, "BackBtn", -470, On(&game, &Game::BackBtn));
  b.Picture("BackIcon", back, {0, 0}, kIconSize, "icon_back");
  b.Picture("BalanceCoin", canvas, {-370, kTopRowY}, {60, 60}, "coin");
  game.myMoneyText =
      b.Text("myMoneyText", canvas, {-175, kTopRowY}, {310, 90}, "", 48.0f, kit::kGold);
  game.myMoneyText->set_alignment(engine::TextAlignment::kLeft);
  game.myMoneyText->set_bold(true);

  // The off looks start hidden; the controller shows the stored settings before the first frame.
  kit::GameObject* music = IconButton(scene, "BGM", 230, On(&game, &Game::BGMOFF));
  game.bgmOn = b.Picture("bgmOn", music, {0, 0}, kIconSize, "icon_music_on");
  game.bgmOFF = b.Picture("bgmOFF", music, {0, 0}, kIconSize, "icon_music_off");
  game.bgmOFF->SetActive(false);
  // The effects looks run the other way round (see Game::SFXOFF): "sfxOn" is the off look.
  kit::GameObject* effects = IconButton(scene, "SFX", 350, On(&game, &Game::SFXOFF));
  game.sfxOn = b.Picture("sfxOn", effects, {0, 0}, kIconSize, "icon_sound_off");
  game.sfxOFF = b.Picture("sfxOFF", effects, {0, 0}, kIconSize, "icon_sound_on");
  game.sfxOn->SetActive(false);
  kit::GameObject* count =
      IconButton(scene, "CardCount", 470, On(&game, &Game::CardCountpopupopen));
  b.Picture("CardCountIcon", count, {0, 0}, kIconSize, "icon_count");

  b.Picture("Shoe", canvas, {255, kSecondRowY}, {112, 80}, "shoe");
  game.carddeckCountText =
      b.Text("carddeckCountText", canvas, {420, kSecondRowY}, {200, 60}, "", 40.0f);
}

}  // namespace velmora::table_layout
