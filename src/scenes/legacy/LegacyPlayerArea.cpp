// The player's side of the practice table: the totals to the right of each hand, the bet chip on
// the printed circle with the stakes under it; the chip row, the auto toggle and the betting and
// action panels at the bottom.
#include <string>

#include "legacy_table/Game2.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/legacy/LegacyLayout.hpp"
#include "table/betTextMove.hpp"

namespace velmora::legacy_layout {

using kit::Color;
using kit::On;

namespace {

constexpr float kBetChipSize = 110.0f;
// Narrow enough that the main hand's total stays clear of the printed bet circle while split
// hand 1's, 289 units further left, stays inside the screen's left edge.
constexpr kit::Vec2 kScoreBoardSize{120, 74};

// A player's total. The table moves it by anchored positions inside `holder`, which places
// those positions beside the hand.
kit::GameObject* ScoreBoard(const LegacyScene& scene, const std::string& name, kit::Vec2 holder,
                            kit::Vec2 rest, engine::Ref<engine::Label>& text) {
  kit::GameObject* parent = scene.kit.Ui(name + "Holder", &scene.canvas, holder, {10, 10});
  kit::GameObject* board = scene.kit.Panel(name, parent, rest, kScoreBoardSize, kit::kDark);
  text = scene.kit.Text(name == "myScoreBoard" ? "myScoreText" : "myScoreText2", board, {0, 0},
                        kScoreBoardSize, "");
  board->SetActive(false);
  return board;
}

}  // namespace

void BuildPlayerArea(const LegacyScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game2& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  // Each total sits under its hand: at (89, 70) under the main hand, left of the bet chip; at
  // (-200, 100) under split hand 1; hand 2's at (200, 550) under hand 2.
  game.myScoreBoard = ScoreBoard(scene, "myScoreBoard", {-270, -300}, {89, 70}, game.myScoreText);
  game.myScoreBoard2 = ScoreBoard(scene, "myScoreBoard2", {60, -780}, {69, 0}, game.myScoreText2);

  const kit::Vec3 chip_scale{kBetChipSize, kBetChipSize, 1};
  game.betSprite = b.Sprite("betSprite", canvas, {0, -239, 0}, chip_scale, -30);
  game.insurebetSprite = b.Sprite("insurebetSprite", canvas, {140, -239, 0}, {80, 80, 1}, -30);
  kit::GameObject* bet_area = b.Ui("BetArea", canvas, {0, -120}, {1080, 400});
  game.betText = b.Text("betText", bet_area, {0, -245}, {300, 70}, "", 52.0f, kit::kGold);
  game.betText->game_object().AddComponent<betTextMove>();
  game.betText2 = b.Text("betText2", bet_area, {250, -245}, {300, 70}, "", 52.0f, kit::kGold);
  game.Nomoneyinsure = b.Text("Nomoneyinsure", canvas, {0, -470}, {800, 60}, "", 40.0f);
}

void BuildChipRow(const LegacyScene& scene) {
  static constexpr const char* kChipArt[5] = {"chip_legacy_5", "chip_sin_10", "chip_legacy_25",
                                              "chip_sin_50", "chip_sin_100"};
  engine::Resources& resources = scene.kit.engine().resources();
  kit::GameObject* row = scene.kit.Ui("chipParent", &scene.canvas, {0, -760}, {1080, 170});
  scene.game.chipParent = row;
  scene.game.chips.clear();
  for (int i = 0; i < 5; ++i) {
    kit::EnsureSprite(resources, kChipArt[i]);
    std::shared_ptr<engine::Sprite> art = resources.LoadSprite(kChipArt[i]);
    kit::GameObject* chip =
        scene.kit.Button("chip" + std::to_string(i), row, {-400.0f + 200.0f * i, 0}, {150, 150}, "",
                         On(&scene.game, &Game2::ChipBtn, i), Color::White());
    chip->GetComponent<engine::Image>()->set_sprite(art);
    chip->AddComponent<engine::AudioSource>();
    scene.game.chips.push_back(std::move(art));
  }
}

void BuildControlPanels(const LegacyScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game2& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;

  kit::GameObject* bet_panel = b.Panel("BetPanel", canvas, {0, -1190}, {1080, 170}, kit::kDark);
  ArtButton(scene, "Clear", bet_panel, {-395, 0}, {240, 120}, "Clear",
            On(&game, &Game2::ClearBetBtn));
  ArtButton(scene, "LastBet", bet_panel, {-132, 0}, {240, 120}, "Rebet",
            On(&game, &Game2::LastBetBtn));
  ArtButton(scene, "x2", bet_panel, {132, 0}, {240, 120}, "x2", On(&game, &Game2::x2btn));
  ArtButton(scene, "Deal", bet_panel, {395, 0}, {240, 120}, "Deal", On(&game, &Game2::DealBtn),
            "btn_green");
  bet_panel->SetActive(false);

  kit::GameObject* action_panel =
      b.Panel("ActionPanel", canvas, {0, -1190}, {1080, 170}, kit::kDark);
  ArtButton(scene, "Hit", action_panel, {-395, 0}, {240, 120}, "Hit", On(&game, &Game2::HitBtn),
            "btn_green");
  ArtButton(scene, "Stay", action_panel, {-132, 0}, {240, 120}, "Stand", On(&game, &Game2::StayBtn),
            "btn_red");
  ArtButton(scene, "Double", action_panel, {132, 0}, {240, 120}, "Double",
            On(&game, &Game2::DoubleBtn));
  ArtButton(scene, "Split", action_panel, {395, 0}, {240, 120}, "Split",
            On(&game, &Game2::SplitBtn), "btn_blue");
  action_panel->SetActive(false);
  game.panels = {bet_panel, action_panel};

  kit::GameObject* auto_button =
      ArtButton(scene, "Auto", canvas, {420, -960}, {200, 100}, "", On(&game, &Game2::AutoBtn));
  game.AutoBetParent = {
      kit::Of(b.Text("AutoOff", auto_button, {0, 0}, {200, 100}, "AUTO", 40.0f, Color::Black())),
      kit::Of(b.Text("AutoOn", auto_button, {0, 0}, {200, 100}, "AUTO ON", 36.0f, Color::Black()))};
}

}  // namespace velmora::legacy_layout
