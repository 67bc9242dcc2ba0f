// The lobby around its carousel: the carpet, the top bar with back and balance, the level badge
// and gauge, the free-chips corner, the rewarded video, the box room's door and the chip
// particles that a payment bursts.
#include "lobby/FreemoneyTimer.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/SafeArea.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "scenes/menu/MenuLayout.hpp"
#include "scenes/progression/ProgressionWidgets.hpp"

namespace velmora::menu_layout {

using kit::Color;
using kit::On;

namespace {

constexpr float kTopRowY = 1220.0f;
constexpr float kSecondRowY = 1090.0f;
const Color kChipGold{1.0f, 0.84f, 0.3f, 1.0f};

// The part of the lobby no notch covers ("SafeArea"), and in it a full-screen frame pinned to its
// top for the two top rows: without a notch the frame lies exactly over the lobby.
kit::GameObject* TopRowsFrame(const MenuScreens& s) {
  kit::GameObject* area = s.kit.Ui("SafeArea", &s.canvaslobby, {0, 0}, {0, 0});
  area->rect_transform()->StretchToParent();
  area->AddComponent<SafeArea>();
  kit::GameObject* frame = s.kit.Ui("TopRows", area, {0, -kit::kCanvasHeight / 2},
                                    {kit::kCanvasWidth, kit::kCanvasHeight});
  frame->rect_transform()->anchor_min = {0.5f, 1.0f};
  frame->rect_transform()->anchor_max = {0.5f, 1.0f};
  return frame;
}

void BuildTopBar(const MenuScreens& s, kit::GameObject* rows) {
  kit::SceneKit& b = s.kit;
  kit::GameObject* back = b.Button("BackBtn", rows, {-470, kTopRowY}, {110, 110}, "",
                                   On(&s.lobby, &Lobby::BackBtn), Color::Clear());
  b.Picture("BackIcon", back, {0, 0}, {100, 100}, "icon_back");
  kit::GameObject* plate =
      b.Picture("BalancePlate", rows, {140, kTopRowY}, {640, 110}, "panel", {1, 1, 1, 0.92f});
  b.Picture("BalanceCoin", plate, {-260, 0}, {70, 70}, "coin");
  s.lobby.balanceText = b.Text("balanceText", plate, {30, 0}, {480, 90}, "", 56.0f, kit::kGold);
  s.lobby.balanceText->set_bold(true);
}

// The two corners under the top bar: the player's level and the free chips.
void BuildProgressionRow(const MenuScreens& s, kit::GameObject* rows) {
  engine::Engine& engine = s.kit.engine();
  auto* levels = engine.CreateObject("levelManager")->AddComponent<levelManager>();
  progression_widgets::BuildLevelGauge(s.kit, rows, {-470, kSecondRowY}, 400, *levels);
  auto* timer = engine.CreateObject("FreemoneyTimer")->AddComponent<FreemoneyTimer>();
  progression_widgets::BuildFreeChips(s.kit, rows, {330, kSecondRowY}, *timer);
}

void BuildButtons(const MenuScreens& s) {
  kit::SceneKit& b = s.kit;
  b.ArtButton("ShowRewardVideo", &s.canvaslobby, {0, -250}, {620, 140}, "WATCH AD  +700",
              On(&s.lobby, &Lobby::ShowRewardVideo), "btn_gold", kOnGold);
  b.ArtButton("BoxUIOpen", &s.canvaslobby, {0, -460}, {620, 140}, "LUCKY BOXES",
              On(&s.lobby, &Lobby::BoxUIOpen), "btn_blue");
  s.lobby.Alert = b.Text("Alert", &s.canvaslobby, {0, -640}, {900, 80}, "", 40.0f);
}

// Hidden until a payment shows them; each burst plays as it is shown.
kit::GameObject* Burst(const MenuScreens& s, const char* name, kit::Vec2 at) {
  kit::GameObject* particles = s.kit.Particles(name, &s.canvaslobby, at, kChipGold);
  particles->GetComponent<engine::ParticleSystem>()->play_on_awake = true;
  particles->SetActive(false);
  return particles;
}

void BuildParticles(const MenuScreens& s) {
  s.lobby.particle = Burst(s, "particle", {0, -250});
  s.lobby.particleTarget = Burst(s, "particleTarget", {-120, kTopRowY});
  s.lobby.coinmoveparticle2 = Burst(s, "coinmoveparticle2", {140, kTopRowY});
  s.lobby.constraintparticle = Burst(s, "constraintparticle", {330, kSecondRowY});
}

}  // namespace

void RegisterMenuSprites(engine::Resources& resources) {
  for (const char* name :
       {"title_bg",     "lobby_bg",    "casino_cover", "card_glow",        "dot",
        "arrow_left",   "arrow_right", "logo",         "casino_singapore", "casino_macao",
        "casino_vegas", "badge_new",   "lock",         "icon_back",        "panel",
        "coin",         "btn_gold",    "btn_green",    "btn_blue",         "btn_gray"}) {
    kit::EnsureSprite(resources, name);
  }
}

void BuildLobbyScreen(const MenuScreens& s) {
  s.kit.Picture("LobbyBackground", &s.canvaslobby, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight},
                "lobby_bg");
  kit::GameObject* rows = TopRowsFrame(s);
  BuildTopBar(s, rows);
  BuildProgressionRow(s, rows);
  BuildButtons(s);
  BuildParticles(s);
}

}  // namespace velmora::menu_layout
