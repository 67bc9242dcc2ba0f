/*
 * Builds the whole table screen in code. BuildGameTestScene registers the sprites, sets the camera
 * and music, creates the controller, and then hangs the interface under one canvas, storing each
 * piece the controller needs in a field of Game. Builder does the repeated work in layers: Panel
 * adds an image to Ui, and Button adds a click listener and a caption to Panel. Clicks travel back
 * through callbacks that hold a Ref to the controller, so it has to exist before the buttons are
 * made.
 */
#include "scenes/GameTestScene.hpp"

#include <functional>
#include <string>
#include <string_view>

#include "audio/CreateAudioManager.hpp"
#include "collection/BoxPick.hpp"
#include "collection/PopupController.hpp"
#include "lobby/MissionManager.hpp"
#include "lobby/MissionUi.hpp"
#include "lobby/Userinfopopup.hpp"
#include "lobby/levelManager.hpp"
#include "lobby/missionTimer.hpp"
#include "lobby/popupManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "services/AdsManager.hpp"
#include "shared/card_id.hpp"
#include "shared/stage_table.hpp"
#include "table/Card.hpp"
#include "table/ChipParticle.hpp"
#include "table/DealerStage.hpp"
#include "table/Game.hpp"
#include "table/VoiceDef.hpp"
#include "table/betTextMove.hpp"
#include "table/chipMove.hpp"
#include "table/countpopupclose.hpp"
#include "table/dealshake.hpp"

namespace velmora {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Half the visible height, so the screen is 10 world units tall and one canvas unit is 10 / 2640,
// about 0.0038 world units. A sprite one unit wide, scaled by kChipScale under the canvas, comes
// out about 0.25 world units wide.
constexpr float kCameraHalfHeight = 5.0f;
constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 2640.0f;
// World units per canvas unit: the canvas spans the camera's height.
constexpr float kCanvasScale = 2.0f * kCameraHalfHeight / kCanvasHeight;
// Chips and bet spots are drawn this large in canvas units (about 66 canvas units wide).
constexpr float kChipScale = 66.51075f;

const Color kFelt{0.05f, 0.30f, 0.16f, 0.85f};
const Color kGold{0.86f, 0.69f, 0.25f, 1.0f};
const Color kDark{0.08f, 0.08f, 0.08f, 0.80f};
const Color kCream{1.0f, 0.96f, 0.85f, 1.0f};

// Every sprite the table asks for by name. Art files, when present, already make them known;
// a headless run gets handles without pixels.
void RegisterTableSprites(engine::Resources& resources) {
  // Registers a name only when it is absent, so loaded art is not replaced by an empty handle.
  // Names shared between stages, or seen when the scene is built again, are skipped the same way.
  auto known = [&resources](std::string_view name) {
    if (!resources.Has(engine::ResourceKind::kSprite, name)) {
      resources.Register(engine::ResourceKind::kSprite, std::string(name));
    }
  };
  for (const std::string& id : DeckOrder())
    known(id);
  known("backB");
  known("backR");
  // Goes through all stages, not just the current one, because this runs only while the scene is
  // being built.
  for (int stage = 0; stage < kStageCount; ++stage) {
    const StageInfo& info = StageTable(stage);
    for (std::string_view chip : info.chip_images)
      known(chip);
    known(info.table_background);
    known(info.dealer_portrait);
  }
}

// Creates objects through the engine and returns plain pointers to them. It keeps nothing but the
// engine reference, so it can be dropped as soon as the scene is built.
class Builder {
 public:
  explicit Builder(engine::Engine& engine) : engine_(engine) {}

  // Positions are offsets from the parent's centre in canvas units, with y pointing up. The canvas
  // reaches from -1320 to 1320, so a top bar button at y 1220 with height 120 spans 1160 to 1280
  // and stays on screen.
  GameObject* Ui(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* object = engine_.CreateUIObject(std::move(name), parent);
    engine::RectTransform* rect = object->rect_transform();
    rect->anchored_position = position;
    rect->size_delta = size;
    return object;
  }

  GameObject* Panel(std::string name, GameObject* parent, Vec2 position, Vec2 size, Color color) {
    GameObject* object = Ui(std::move(name), parent, position, size);
    object->AddComponent<engine::Image>()->set_color(color);
    return object;
  }

  engine::Label* Text(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                      std::string text, float font_size = 48.0f, Color color = kCream) {
    GameObject* object = Ui(std::move(name), parent, position, size);
    auto* label = object->AddComponent<engine::Label>();
    label->set_text(std::move(text));
    label->set_font_size(font_size);
    label->set_color(color);
    // A caption covers its whole button, so as a raycast target it could catch the click meant for
    // the button.
    label->set_raycast_target(false);
    return label;
  }

  GameObject* Button(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                     std::string caption, std::function<void()> action, Color color = kGold) {
    GameObject* object = Panel(std::move(name), parent, position, size, color);
    auto* button = object->AddComponent<engine::Button>();
    // An empty action leaves the button without a listener, for callers that add one once the
    // object exists, as CountClose does.
    if (action)
      button->AddListener(std::move(action));
    // An empty caption creates no label. The music, effects and auto buttons use this because they
    // carry a pair of state labels instead.
    if (!caption.empty()) {
      // The name is read back from the object because the parameter was moved from above; "Deal"
      // gives "DealCaption".
      Text(object->name() + "Caption", object, {0, 0}, size, std::move(caption), 40.0f,
           Color::Black());
    }
    return object;
  }

  // A world sprite under a UI parent, sized in canvas units by its scale.
  engine::SpriteRenderer* Sprite(std::string name, GameObject* parent, Vec3 local_position,
                                 Vec3 scale, int sorting_order) {
    // A plain object rather than a UI one, so it is placed by its local position and its scale is
    // multiplied by that of the canvas.
    GameObject* object = engine_.CreateObject(std::move(name), parent);
    object->transform().set_local_position(local_position);
    object->transform().set_local_scale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->set_sorting_order(sorting_order);
    return renderer;
  }

  GameObject* Particles(std::string name, GameObject* parent, Vec2 position, Color color) {
    GameObject* object = Ui(std::move(name), parent, position, {10, 10});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->start_color = color;
    return object;
  }

  engine::Engine& engine() { return engine_; }

 private:
  engine::Engine& engine_;
};

// The build function runs on the root of a new card and looks up both backs there, so
// RegisterTableSprites has to come before the first card is made.
engine::Prefab CardPrefab() {
  engine::Prefab prefab;
  prefab.name = "Card";
  prefab.build = [](GameObject& root) {
    root.transform().set_local_scale({0.4f, 0.4f, 1.0f});
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    // Together with the root scale of 0.4 this gives a card of 0.56 by 0.76 units, before any
    // parent scale.
    renderer->set_size({1.4f, 1.9f});
    auto* card = root.AddComponent<Card>();
    card->backB = root.engine().resources().LoadSprite("backB");
    card->backR = root.engine().resources().LoadSprite("backR");
    card->score = 0;
  };
  return prefab;
}

engine::Prefab ChipPrefab() {
  engine::Prefab prefab;
  prefab.name = "Chip";
  prefab.build = [](GameObject& root) {
    // The scale is in canvas units, so a chip has its proper size only under the canvas or one of
    // its unscaled children. Under an unscaled world parent it would be over 66 world units wide.
    root.transform().set_local_scale({kChipScale, kChipScale, 0.0f});
    root.AddComponent<engine::SpriteRenderer>()->set_size({1.0f, 1.0f});
    root.AddComponent<chipMove>();
  };
  return prefab;
}

// Turns the label returned by Text into its object, for the controller fields that switch whole
// objects on and off.
GameObject* Of(engine::Behaviour* component) {
  return &component->game_object();
}

// A button bound to an operation of the table controller.
std::function<void()> On(Game* game, void (Game::*operation)()) {
  // The callback keeps a Ref instead of the raw pointer and checks it on each click, so a click
  // that arrives after the controller is gone does nothing.
  engine::Ref<Game> table(game);
  return [table, operation] {
    if (Game* live = table.get())
      (live->*operation)();
  };
}

}  // namespace

// Everything is created in one call, and later steps rely on earlier ones: sprites before prefabs,
// the controller before its buttons, the canvas before its children. The fields of Game are filled
// along the way, so the table is complete only when this returns.
void BuildGameTestScene(engine::Engine& engine) {
  RegisterTableSprites(engine.resources());
  engine.screen().set_camera_orthographic_size(kCameraHalfHeight);
  // An audio manager may already exist when the table is built. Then only the music changes, and
  // no second manager is created.
  if (AudioManager::Inst() == nullptr) {
    CreateAudioManager(engine, kTableMusic);
  } else {
    PlaySceneMusic(engine, kTableMusic);
  }
  Builder b(engine);

  // --- the controller and the components of the other screens that live at the table
  GameObject* game_object = engine.CreateObject("Game");
  Game* game = game_object->AddComponent<Game>();
  game_object->AddComponent<VoiceDef>();
  game->cardPrefab = CardPrefab();
  game->chipPrefab = ChipPrefab();
  engine.CreateObject("levelManager")->AddComponent<levelManager>();
  engine.CreateObject("MissionManager")->AddComponent<MissionManager>();
  // Kept in a variable because its label needs the canvas, which does not exist yet; the last step
  // fills it in.
  MissionUi* mission_ui = engine.CreateObject("MissionUi")->AddComponent<MissionUi>();
  engine.CreateObject("missionTimer")->AddComponent<missionTimer>();
  engine.CreateObject("DealerStage")->AddComponent<DealerStage>();
  engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  engine.CreateObject("popupManager")->AddComponent<popupManager>();
  game->boxpick = engine.CreateObject("BoxPick")->AddComponent<BoxPick>();

  // --- the canvas
  GameObject* canvas = engine.CreateUIObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  canvas->rect_transform()->size_delta = {kCanvasWidth, kCanvasHeight};
  canvas->transform().set_local_scale({kCanvasScale, kCanvasScale, 1.0f});

  // The felt, behind everything; the stage's image is set by the controller.
  game->BG = b.Sprite("BG", canvas, {0, 280, 0}, {kCanvasWidth, kCanvasHeight + 560, 1}, -100);

  // --- top bar
  b.Button("BackBtn", canvas, {-450, 1220}, {140, 120}, "Back", On(game, &Game::BackBtn));
  game->myMoneyText = b.Text("myMoneyText", canvas, {-80, 1220}, {440, 100}, "", 60.0f, kGold);
  GameObject* bgm = b.Button("BGM", canvas, {230, 1220}, {120, 120}, "", On(game, &Game::BGMOFF));
  // Both labels lie on the same button and are meant to alternate. With bgmOFF hidden, the button
  // first reads "BGM".
  game->bgmOn = Of(b.Text("bgmOn", bgm, {0, 0}, {120, 120}, "BGM", 34.0f, Color::Black()));
  game->bgmOFF = Of(b.Text("bgmOFF", bgm, {0, 0}, {120, 120}, "bgm off", 30.0f, Color::Black()));
  game->bgmOFF->SetActive(false);
  GameObject* sfx = b.Button("SFX", canvas, {360, 1220}, {120, 120}, "", On(game, &Game::SFXOFF));
  // The effects icons show the opposite sense to the music's (see Game::SFXOFF).
  game->sfxOn = Of(b.Text("sfxOn", sfx, {0, 0}, {120, 120}, "sfx off", 30.0f, Color::Black()));
  game->sfxOFF = Of(b.Text("sfxOFF", sfx, {0, 0}, {120, 120}, "SFX", 34.0f, Color::Black()));
  // Here the label in sfxOn is the one hidden, so the button first reads "SFX".
  game->sfxOn->SetActive(false);
  b.Button("CardCount", canvas, {470, 1220}, {110, 120}, "HL", On(game, &Game::CardCountpopupopen));
  b.Text("TrueCountCaption", canvas, {-380, 1110}, {300, 50}, "TRUE COUNT", 30.0f);
  game->CardCountingText = b.Text("CardCountingText", canvas, {-380, 1060}, {300, 60}, "", 44.0f);
  b.Text("ShoeCaption", canvas, {380, 1110}, {300, 50}, "SHOE", 30.0f);
  game->carddeckCountText = b.Text("carddeckCountText", canvas, {380, 1060}, {300, 60}, "", 44.0f);

  // --- the dealer
  GameObject* startinfo = b.Panel("StartinfoUI", canvas, {0, 1010}, {420, 300}, Color::White());
  game->StartinfoUI = startinfo;
  GameObject* dealer_board = b.Panel("computerScoreBoard", canvas, {-356, 560}, {170, 80}, kDark);
  game->computerScoreBoard = dealer_board;
  game->computerScoreText = b.Text("computerScoreText", dealer_board, {0, 0}, {170, 80}, "");
  // The total is a child of the board, so hiding the board hides both, while the controller can
  // still reach the label through its field.
  dealer_board->SetActive(false);

  // --- results and notices across the middle
  game->ResultText = b.Text("ResultText", canvas, {0, 190}, {800, 160}, "", 64.0f, kGold);
  // The paired lines stand over the split hands: at 264 canvas units per world unit, x -264 is
  // world x -1 and x 396 is world x 1.5. Moving a hand means moving its result and bust lines too.
  game->ResultText1 = b.Text("ResultText1", canvas, {-264, 60}, {420, 140}, "", 48.0f, kGold);
  game->ResultText2 = b.Text("ResultText2", canvas, {396, 60}, {420, 140}, "", 48.0f, kGold);
  game->BustText = b.Text("BustText", canvas, {0, -60}, {400, 80}, "", 56.0f);
  game->BustText1 = b.Text("BustText1", canvas, {-264, -60}, {400, 80}, "", 48.0f);
  game->BustText2 = b.Text("BustText2", canvas, {396, -60}, {400, 80}, "", 48.0f);
  game->shufflingText = b.Text("shufflingText", canvas, {0, 300}, {700, 90}, "", 56.0f);
  GameObject* banner = b.Panel("checkScore", canvas, {0, 190}, {700, 180}, kGold);
  b.Text("checkScoreCaption", banner, {0, 0}, {700, 180}, "BLACKJACK", 80.0f, Color::Black());
  // The banner starts at zero scale as well as inactive, so activating it is not enough to make it
  // visible; its scale must grow too.
  banner->transform().set_local_scale({0, 0, 0});
  banner->SetActive(false);
  game->checkScore = banner;

  // --- the player's side: totals and bet spots
  GameObject* my_board = b.Panel("myScoreBoard", canvas, {-356.1f, -350}, {170, 80}, kDark);
  game->myScoreBoard = my_board;
  game->myScoreText = b.Text("myScoreText", my_board, {0, 0}, {170, 80}, "");
  my_board->SetActive(false);
  GameObject* my_board2 = b.Panel("myScoreBoard2", canvas, {0, -350}, {170, 80}, kDark);
  game->myScoreBoard2 = my_board2;
  game->myScoreText2 = b.Text("myScoreText2", my_board2, {0, 0}, {170, 80}, "");
  my_board2->SetActive(false);

  // An area without an image that only groups the spots. Its children's positions add to its own:
  // betSprite at y 163 lies at -400 + 163 = -237 on the canvas, about -0.9 in world units.
  GameObject* bet_area = b.Ui("BetArea", canvas, {0, -400}, {1080, 600});
  const Vec3 chip_scale{kChipScale, kChipScale, 1};
  // Sorting order -30 draws the bet spots over the felt at -100.
  game->betSprite = b.Sprite("betSprite", bet_area, {0, 163, 0}, chip_scale, -30);
  game->betSprite1 = b.Sprite("betSprite1", bet_area, {0, -250, 0}, chip_scale, -30);
  game->betSprite2 = b.Sprite("betSprite2", bet_area, {0, -250, 0}, chip_scale, -30);
  game->betText = b.Text("betText", bet_area, {0, 45}, {360, 70}, "", 48.0f, kGold);
  game->betText->game_object().AddComponent<betTextMove>();
  game->betText2 = b.Text("betText2", bet_area, {0, -245}, {360, 70}, "", 48.0f, kGold);
  game->betText2->game_object().AddComponent<betTextMove>();
  game->insurebetSprite = b.Sprite("insurebetSprite", canvas, {330, -150, 0}, chip_scale, -30);
  game->insurebettext = b.Text("insurebettext", canvas, {330, -282}, {240, 60}, "", 40.0f, kGold);
  game->maxBetText = b.Text("maxBetText", canvas, {0, -820}, {800, 70}, "", 44.0f);
  game->Nomoneyinsure = b.Text("Nomoneyinsure", canvas, {0, -760}, {800, 60}, "", 40.0f);

  // --- the chip rack
  GameObject* rack = b.Ui("chipParent", canvas, {0, -1000}, {1080, 200});
  game->chipParent = rack;
  // The chips are spaced 200 units apart around the centre: index 0 at x -400, 2 at 0 and 4 at
  // 400. ChipBtn takes the index, so On does not fit here, and the lambda copies i because the
  // loop variable is gone by the time of a click.
  for (int i = 0; i < 5; ++i) {
    engine::Ref<Game> table(game);
    b.Button(
        "chip" + std::to_string(i), rack, {-400.0f + 200.0f * i, 0}, {170, 170}, "",
        [table, i] {
          if (Game* live = table.get())
            live->ChipBtn(i);
        },
        Color::White());
  }
  // Creates five empty slots, one for each rack button, so an index from 0 to 4 is valid before
  // any chip is stored.
  game->chips.assign(5, nullptr);

  // --- the betting and action panels
  GameObject* bet_panel = b.Panel("BetPanel", canvas, {0, -1200}, {1080, 160}, kFelt);
  b.Button("Clear", bet_panel, {-390, 0}, {220, 120}, "Clear", On(game, &Game::ClearBetBtn));
  b.Button("LastBet", bet_panel, {-130, 0}, {220, 120}, "Last", On(game, &Game::LastBetBtn));
  b.Button("x2", bet_panel, {130, 0}, {220, 120}, "x2", On(game, &Game::x2btn));
  GameObject* deal =
      b.Button("Deal", bet_panel, {390, 0}, {220, 120}, "Deal", On(game, &Game::DealBtn));
  deal->AddComponent<dealshake>();
  // The betting and action panels fill the same strip, so only one should be active at a time.
  // Both start hidden, and the choice is left to the controller.
  bet_panel->SetActive(false);

  GameObject* action_panel = b.Panel("ActionPanel", canvas, {0, -1200}, {1080, 160}, kFelt);
  b.Button("Hit", action_panel, {-420, 0}, {190, 120}, "Hit", On(game, &Game::HitBtn));
  b.Button("Stay", action_panel, {-210, 0}, {190, 120}, "Stand", On(game, &Game::StayBtn));
  b.Button("Double", action_panel, {0, 0}, {190, 120}, "Double", On(game, &Game::DoubleBtn));
  b.Button("Split", action_panel, {210, 0}, {190, 120}, "Split", On(game, &Game::SplitBtn));
  GameObject* surrender = b.Button("SurrenderBtn", action_panel, {420, 0}, {190, 120}, "Give up",
                                   On(game, &Game::Surrenderbtn));
  // Hidden separately from its panel, so showing the action panel does not bring this button up;
  // it has to be activated itself.
  surrender->SetActive(false);
  game->SurrenderBtn = surrender;
  action_panel->SetActive(false);
  // The order matters to code that indexes the list: 0 is the betting panel, 1 the action panel.
  game->panels = {bet_panel, action_panel};

  GameObject* auto_button =
      b.Button("Auto", canvas, {440, -860}, {170, 90}, "", On(game, &Game::AutoBtn));
  // Index 0 is the off label and index 1 the on label, both in the same place. Neither is hidden
  // here, so choosing the one to show falls to later code.
  game->AutoBetParent = {
      Of(b.Text("AutoOff", auto_button, {0, 0}, {170, 90}, "AUTO", 36.0f, Color::Black())),
      Of(b.Text("AutoOn", auto_button, {0, 0}, {170, 90}, "AUTO ON", 32.0f, Color::Black()))};

  // --- effects
  game->particle = b.Particles("particle", canvas, {0, -600}, kGold);
  game->particleTarget = b.Particles("particleTarget", canvas, {-450, 1220}, kGold);
  game->coinmoveparticle2 = b.Particles("coinmoveparticle2", canvas, {0, 0}, kGold);
  game->constraintparticle = b.Particles("constraintparticle", canvas, {0, -300}, kCream);
  GameObject* natural = b.Particles("BlackjackParticle", canvas, {0, 190}, kGold);
  // Unlike the other effects, this object starts inactive and has to be activated before it can
  // show anything.
  natural->SetActive(false);
  game->BlackjackParticle = natural;
  GameObject* chip_burst = b.Particles("ChipParticles", canvas, {0, -1000}, kGold);
  // Passes on the particle system that Particles put on this same object.
  chip_burst->AddComponent<ChipParticle>()->set_particle_system(
      chip_burst->GetComponent<engine::ParticleSystem>());

  // --- popups, hidden
  GameObject* insurance = b.Panel("InsurePanels", canvas, {0, 0}, {760, 420}, kDark);
  b.Text("InsureCaption", insurance, {0, 110}, {700, 100}, "INSURANCE?", 60.0f, kGold);
  b.Button("Insure", insurance, {-170, -80}, {280, 120}, "Yes", On(game, &Game::Insure));
  b.Button("Dont", insurance, {170, -80}, {280, 120}, "No", On(game, &Game::DontBtn));
  // While the popup is inactive, its two buttons cannot be clicked either.
  insurance->SetActive(false);
  game->InsurePanels = insurance;

  GameObject* counting = b.Panel("countingpopup", canvas, {0, 300}, {760, 500}, kDark);
  b.Text("countingCaption", counting, {0, 120}, {700, 200}, "Hi-Lo: 2-6 +1, 7-9 0,\n10-A -1",
         44.0f);
  // Created without an action because the listener needs the countpopupclose component, which can
  // only be added once the button object exists.
  GameObject* close = b.Button("CountClose", counting, {0, -160}, {240, 110}, "Close", {});
  auto* closer = close->AddComponent<countpopupclose>();
  // The component sits on the button, so it has to be told which popup it closes.
  closer->Cardcountpopup = counting;
  engine::Ref<countpopupclose> closer_ref(closer);
  close->GetComponent<engine::Button>()->AddListener([closer_ref] {
    if (closer_ref)
      closer_ref->close();
  });
  counting->SetActive(false);
  game->countingpopup = counting;

  GameObject* stats = b.Panel("userpopup", canvas, {0, 300}, {760, 600}, kDark);
  stats->AddComponent<Userinfopopup>();
  stats->SetActive(false);
  game->userpopup = stats;

  // The canvas ends at x -540 on the left, and this object spans -780 to -480, so only its
  // rightmost 60 units are on screen at first.
  GameObject* box_popup = b.Ui("PopupController", canvas, {-630, -700}, {300, 160});
  game->PopupController = box_popup->AddComponent<PopupController>();

  mission_ui->rewardText = b.Text("rewardText", canvas, {0, 400}, {700, 120}, "", 44.0f);
}

}  // namespace velmora
