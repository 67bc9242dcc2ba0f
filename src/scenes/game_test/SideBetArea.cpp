// The side bet at the table: its circle left of the bet circle, printed on the felt and moving
// with it between betting and playing, the stake's chip and text on it, the ON, AUTO and OFF
// switches under it, shown with the betting bar since they only act while betting, and the
// popup that explains it (its Close sets the stake to 0).
#include "platform/engine/transform.hpp"
#include "scenes/game_test/ShowWithBetting.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"
#include "table/sidebet.hpp"

namespace velmora::table_layout {

using kit::On;

namespace {

// Level with the bet circle while betting; the felt carries it down to the playing place.
constexpr kit::Vec2 kSpotBetting{-365, -212};
constexpr float kSpotSize = 200.0f;
constexpr float kSideChipScale = 54.0f;
// The switches under the circle, kept left of the split hands' chips.
constexpr float kSwitchesY = -155.0f;
constexpr kit::Vec2 kSwitchSize{92, 60};
constexpr float kSwitchPitch = 100.0f;
constexpr float kFirstSwitchX = -119.0f;

struct Switch {
  const char* name;
  const char* caption;
  void (sidebet::*action)();
  const char* face;
};

const Switch kSwitches[] = {{"sideBetOn", "ON", &sidebet::sideBetActive, "btn_green"},
                            {"sideBetAuto", "AUTO", &sidebet::sideBetAutoBet, "btn_blue"},
                            {"sideBetOff", "OFF", &sidebet::sideBetDeActive, "btn_red"}};

// Keeps its object at a fixed height above the felt, so what is printed on it moves with it.
class FollowFelt : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> felt;

  void Start() override {
    if (felt)
      offset_ = transform().position().y - felt->transform().position().y;
  }

  void LateUpdate() override {
    if (!felt)
      return;
    engine::Vec3 position = transform().position();
    position.y = felt->transform().position().y + offset_;
    transform().set_position(position);
  }

 private:
  float offset_ = 0.0f;
};

void BuildSpot(const TableScene& scene, kit::GameObject* area, sidebet& bet) {
  kit::SceneKit& b = scene.kit;
  kit::EnsureSprite(b.engine().resources(), "side_bet_spot");
  engine::SpriteRenderer* ring =
      b.Sprite("sideBetSpot", area, {0, 0, 0}, {kSpotSize, kSpotSize, 1}, -90);
  ring->set_sprite(b.engine().resources().LoadSprite("side_bet_spot"));
  bet.sideBetSprite =
      b.Sprite("sideBetSprite", area, {0, 0, 0}, {kSideChipScale, kSideChipScale, 1}, -30);
  b.Button("sideBetSpotBtn", area, {0, 0}, {kSpotSize - 10, kSpotSize - 10}, "",
           On(&bet, &sidebet::sideBetting), kit::Color::Clear());
  bet.sideBetText = b.Text("sideBetText", area, {0, 0}, {170, 70}, "", 48.0f, kit::kGold);
  bet.sideBetText->set_bold(true);
  bet.sideBetWinMoneyText =
      b.Text("sideBetWinMoneyText", area, {0, -50}, {150, 36}, "", 28.0f, kit::kGold);
}

void BuildSwitches(const TableScene& scene, kit::GameObject* area, sidebet& bet) {
  kit::GameObject* switches =
      scene.kit.Ui("sideBetSwitches", area, {0, kSwitchesY}, {3 * kSwitchPitch, kSwitchSize.y});
  auto* shown = area->AddComponent<ShowWithBetting>();
  shown->shown = switches;
  if (!scene.game.panels.empty())
    shown->betting_bar = scene.game.panels[0];
  switches->SetActive(false);
  float x = kFirstSwitchX;
  for (const Switch& item : kSwitches) {
    kit::GameObject* button = scene.kit.Button(item.name, switches, {x, 0}, kSwitchSize,
                                               item.caption, On(&bet, item.action));
    Face(scene, button, item.face);
    if (auto* caption = button->GetComponentInChildren<engine::Label>(true))
      caption->set_font_size(28.0f);
    x += kSwitchPitch;
  }
}

void BuildInfoPopup(const TableScene& scene, sidebet& bet) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* popup =
      b.Picture("popUpinfo", &scene.canvas, {0, 220}, {760, 600}, "popup_small");
  b.Text("popUpinfoTitle", popup, {0, 221}, {700, 80}, "SIDE BET", 52.0f, kit::kGold)
      ->set_bold(true);
  b.Text("popUpinfoText", popup, {0, 20}, {680, 300},
         "Switch it ON, then tap the circle:\nthe side stake joins your bet and\nis won, "
         "pushed or lost with the hand.\nAUTO switches on and stakes at once;\nOFF takes back "
         "a stake not yet dealt.",
         32.0f);
  Face(scene,
       b.Button("popUpinfoClose", popup, {0, -210}, {240, 100}, "Close",
                On(&bet, &sidebet::popUpDeactivate)),
       "btn_gold", kOnGold);
  popup->SetActive(false);
  bet.popUpinfo = popup;
}

}  // namespace

void BuildSideBet(const TableScene& scene) {
  kit::GameObject* area =
      scene.kit.Ui("sidebet", &scene.canvas, kSpotBetting, {kSpotSize, kSpotSize});
  area->AddComponent<FollowFelt>()->felt = scene.game.BG;
  auto* bet = area->AddComponent<sidebet>();
  BuildSpot(scene, area, *bet);
  BuildSwitches(scene, area, *bet);
  BuildInfoPopup(scene, *bet);
}

}  // namespace velmora::table_layout
