// The scene "Game": the practice table's controller, its card template, and the regions of the
// table from the felt up: the top bar, the dealer's side and the notices over the felt.
#include <string>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "legacy_table/TextPlate.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "scenes/legacy/LegacyLayout.hpp"
#include "scenes/legacy/LegacyScenes.hpp"

namespace velmora {
namespace legacy_layout {

using kit::Color;
using kit::On;

namespace {

// Dark enough that the printed felt does not show through a notice.
const Color kPlate{0.05f, 0.07f, 0.07f, 0.95f};

}  // namespace

kit::GameObject* ArtButton(const LegacyScene& scene, std::string name, kit::GameObject* parent,
                           kit::Vec2 position, kit::Vec2 size, std::string caption,
                           std::function<void()> action, std::string_view art) {
  kit::GameObject* button = scene.kit.Button(std::move(name), parent, position, size,
                                             std::move(caption), std::move(action), Color::White());
  engine::Resources& resources = scene.kit.engine().resources();
  kit::EnsureSprite(resources, art);
  button->GetComponent<engine::Image>()->set_sprite(resources.LoadSprite(art));
  return button;
}

engine::Prefab CardPrefab() {
  engine::Prefab prefab;
  prefab.name = "Card";
  prefab.build = [](kit::GameObject& root) {
    root.transform().set_local_scale({0.6f, 0.6f, 1.0f});
    // The faces' 180 x 280 proportions, one world unit wide at scale 1.
    root.AddComponent<engine::SpriteRenderer>()->set_size({1.0f, 1.556f});
    root.AddComponent<engine::AudioSource>();
    auto* card = root.AddComponent<Card2>();
    engine::Engine& engine = root.engine();
    card->backB = engine.resources().LoadSprite("backB");
    card->backR = engine.resources().LoadSprite("backR");
    card->cardSound = engine.service<engine::AudioSystem>().clips().Load("sounds/card");
    card->score = 0;
  };
  return prefab;
}

void BuildFelt(const LegacyScene& scene) {
  // The printed felt is stretched a little so that its texts lie between the dealer's cards and
  // the player's, and its bet circle under the player's cards.
  kit::EnsureSprite(scene.kit.engine().resources(), "bg_table_practice");
  engine::SpriteRenderer* felt =
      scene.kit.Sprite("BG", &scene.canvas, {0, -69, 0}, {kit::kCanvasWidth, 2798, 1}, -100);
  felt->set_sprite(scene.kit.engine().resources().LoadSprite("bg_table_practice"));
}

void BuildTopBar(const LegacyScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game2& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  ArtButton(scene, "BackBtn", canvas, {-440, 1230}, {170, 100}, "Back", On(&game, &Game2::BackBtn),
            "btn_red");
  game.myMoneyText = b.Text("myMoneyText", canvas, {-20, 1230}, {460, 100}, "", 64.0f, kit::kGold);
  game.levelText = b.Text("levelText", canvas, {-440, 1010}, {170, 70}, "", 44.0f, kit::kGold);
  game.xpText = b.Text("xpText", canvas, {-240, 1010}, {260, 70}, "", 38.0f);

  kit::GameObject* missions = b.Ui("MissionButtons", canvas, {410, 1190}, {220, 150});
  game.MissionButton = {ArtButton(scene, "MissionButton0", missions, {0, 0}, {220, 150}, "",
                                  On(&game, &Game2::missionbtn)),
                        ArtButton(scene, "MissionButton1", missions, {0, 0}, {220, 150}, "",
                                  On(&game, &Game2::missionbtn), "btn_green")};
  game.MissionButton[1]->SetActive(false);
  // Over both buttons: clicks pass through the label to whichever is shown.
  game.missionBtnText =
      b.Text("missionBtnText", missions, {0, 0}, {220, 150}, "", 36.0f, Color::Black());
}

void BuildDealerArea(const LegacyScene& scene) {
  kit::GameObject* board =
      scene.kit.Panel("computerScoreBoard", &scene.canvas, {-22, 905}, {150, 74}, kit::kDark);
  scene.game.computerScoreBoard = board;
  scene.game.computerScoreText = scene.kit.Text("computerScoreText", board, {0, 0}, {150, 74}, "");
  board->SetActive(false);
}

// A notice on a dark plate that shows only while the notice has text. Plate and text are one
// object, the plate drawn first, so a notice the table moves takes its plate along.
engine::Label* PlatedText(const LegacyScene& scene, std::string name, kit::Vec2 position,
                          kit::Vec2 size, std::string text, float font_size, Color color) {
  kit::GameObject* notice = scene.kit.Panel(std::move(name), &scene.canvas, position, size, kPlate);
  auto* label = notice->AddComponent<engine::Label>();
  label->set_text(std::move(text));
  label->set_font_size(font_size);
  label->set_color(color);
  label->set_raycast_target(false);
  auto* shows = notice->AddComponent<TextPlate>();
  shows->text = label;
  shows->plate = notice->GetComponent<engine::Image>();
  shows->LateUpdate();
  return label;
}

void BuildNotices(const LegacyScene& scene) {
  Game2& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  game.startInfoText = PlatedText(scene, "startInfoText", {0, 700}, {720, 120}, "PLACE YOUR BETS",
                                  60.0f, kit::kCream);
  game.ResultText = PlatedText(scene, "ResultText", {0, 390}, {560, 220}, "", 72.0f, kit::kGold);
  game.ResultText1 =
      PlatedText(scene, "ResultText1", {-330, 390}, {340, 190}, "", 56.0f, kit::kGold);
  game.ResultText2 =
      PlatedText(scene, "ResultText2", {300, 390}, {340, 190}, "", 56.0f, kit::kGold);
  game.BustText = PlatedText(scene, "BustText", {0, 160}, {260, 96}, "", 60.0f, kit::kCream);
  game.BustText1 = PlatedText(scene, "BustText1", {-380, 160}, {240, 90}, "", 56.0f, kit::kCream);
  game.BustText2 = PlatedText(scene, "BustText2", {260, 160}, {240, 90}, "", 56.0f, kit::kCream);
  game.shufflingText =
      PlatedText(scene, "shufflingText", {0, 520}, {520, 96}, "", 56.0f, kit::kCream);
  kit::SceneKit& b = scene.kit;
  // The banner's four graphics: the natural's is child 2; the others stay off at this table.
  // Its plate shows while the natural's graphic does.
  kit::GameObject* plate = b.Panel("checkScorePlate", canvas, {0, 390}, {720, 220}, kPlate);
  kit::GameObject* banner = b.Ui("checkScore", plate, {0, 0}, {720, 220});
  for (int child = 0; child < 4; ++child) {
    engine::Label* label = b.Text("checkScore" + std::to_string(child), banner, {0, 0}, {720, 220},
                                  child == 2 ? "BLACKJACK" : "", 100.0f, kit::kGold);
    label->set_bold(true);
    label->set_enabled(false);
  }
  auto* shows = plate->AddComponent<TextPlate>();
  shows->text = banner->child(2)->GetComponent<engine::Label>();
  shows->plate = plate->GetComponent<engine::Image>();
  shows->LateUpdate();
  game.checkScore = banner;
}

}  // namespace legacy_layout

namespace {

Game2& BuildController(engine::Engine& engine) {
  kit::GameObject* object = engine.CreateObject("Game2");
  Game2* game = object->AddComponent<Game2>();
  game->cardPrefab = legacy_layout::CardPrefab();
  // The button sound's own source.
  kit::GameObject* sound = engine.CreateObject("backBtnSfx");
  sound->AddComponent<engine::AudioSource>();
  game->backBtnSfx = sound;
  game->buttonSound = engine.service<engine::AudioSystem>().clips().Load("sounds/button");
  game->chipSound = engine.service<engine::AudioSystem>().clips().Load("sounds/chip");
  return *game;
}

}  // namespace

void BuildLegacyGameScene(engine::Engine& engine) {
  // Cards, backs and chips are the main table's art.
  table_layout::RegisterTableSprites(engine.resources());
  engine.screen().set_camera_orthographic_size(kLegacyCameraHalfHeight);
  kit::SceneKit kit(engine);
  Game2& game = BuildController(engine);
  kit::GameObject* canvas = kit.Canvas("Canvas");
  const float scale = 2.0f * kLegacyCameraHalfHeight / kit::kCanvasHeight;
  canvas->transform().set_local_scale({scale, scale, 1.0f});
  const legacy_layout::LegacyScene scene{kit, game, *canvas};

  // Later regions draw over earlier ones.
  legacy_layout::BuildFelt(scene);
  legacy_layout::BuildTopBar(scene);
  legacy_layout::BuildDealerArea(scene);
  legacy_layout::BuildNotices(scene);
  legacy_layout::BuildPlayerArea(scene);
  legacy_layout::BuildChipRow(scene);
  legacy_layout::BuildControlPanels(scene);
  legacy_layout::BuildPopups(scene);
}

}  // namespace velmora
