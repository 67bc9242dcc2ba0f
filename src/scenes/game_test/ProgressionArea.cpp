// Levels and missions at the table: the level badge and gauge on the top bar's second row, the
// mission button with its count and countdown beside the balance, and on a layer over everything
// else the level reward popup, the mission popup, the hint and unlock bubbles either side of the
// dealer, the reward line and the claim particles.
#include <functional>
#include <string>
#include <utility>

#include "lobby/MissionManager.hpp"
#include "lobby/MissionUi.hpp"
#include "lobby/levelManager.hpp"
#include "lobby/missionTimer.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/button.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "scenes/progression/ProgressionWidgets.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {
namespace {

using kit::Color;
using kit::On;

// Over the middle of the table, clear of the top bar and the bottom bars.
constexpr kit::Vec2 kPopupCentre{0, 150};

// Claim effects are hidden until a claim shows them, and burst each time they are shown.
void BurstWhenShown(kit::GameObject* particles) {
  particles->GetComponent<engine::ParticleSystem>()->play_on_awake = true;
  particles->SetActive(false);
}

struct Speech {
  kit::GameObject* bubble;
  engine::Label* text;
};

// A speech bubble pointing up at the level badge, hidden until its news comes; a tap on it
// hides it again.
Speech Bubble(const TableScene& scene, const std::string& name, kit::GameObject* parent,
              kit::Vec2 at, std::function<void()> tap) {
  kit::GameObject* bubble =
      scene.kit.ArtButton(name, parent, at, {370, 110}, "", std::move(tap), "bubble");
  engine::Label* text =
      scene.kit.Text(name + "Text", bubble, {0, -9}, {345, 60}, "", 26.0f, Color::Black());
  bubble->SetActive(false);
  return {bubble, text};
}

void BuildLevelPopup(const TableScene& scene, kit::GameObject* layer, levelManager& levels) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* popup = b.Picture("Levelpopup", layer, kPopupCentre, {900, 1000}, "popup");
  b.Text("LevelUpTitle", popup, {0, 420}, {700, 100}, "LEVEL UP!", 72.0f, kit::kGold);
  b.Text("LevelPopupCaption", popup, {0, 240}, {600, 60}, "LEVEL", 40.0f);
  levels.levelpopupText = b.Text("levelpopupText", popup, {0, 150}, {600, 130}, "", 110.0f);
  b.Text("RewardCaption", popup, {0, 20}, {600, 60}, "REWARD", 40.0f);
  b.Picture("RewardCoin", popup, {-250, -80}, {90, 90}, "coin");
  levels.rewardpopupText =
      b.Text("rewardpopupText", popup, {70, -80}, {520, 110}, "", 76.0f, kit::kGold);
  levels.rewardpopupText->set_alignment(engine::TextAlignment::kLeft);
  b.ArtButton("LevelClaim", popup, {-200, -310}, {340, 130}, "CLAIM",
              On(&levels, &levelManager::LevelClaim, 0), "btn_green");
  // The double goes through the table's rewarded video for the level reward.
  b.ArtButton("LevelDouble", popup, {200, -310}, {340, 130}, "x2 AD",
              On(&scene.game, &Game::ShowRewardVideo2), "btn_gold", kOnGold);
  b.ArtButton("LevelClose", popup, {370, 420}, {90, 90}, "X",
              On(&levels, &levelManager::levelpopupclose), "btn_red");
  popup->SetActive(false);
  levels.Levelpopup = popup;
}

void BuildMissionPopup(const TableScene& scene, kit::GameObject* layer, const Progression& p) {
  kit::SceneKit& b = scene.kit;
  MissionManager& missions = p.missions;
  MissionUi& ui = p.mission_ui;
  kit::GameObject* popup = b.Picture("MissionUiPopup", layer, kPopupCentre, {900, 1100}, "popup");
  missions.Title = b.Text("Title", popup, {0, 470}, {640, 100}, "", 68.0f, kit::kGold);
  missions.missioncountui = b.Text("missioncountui", popup, {0, 340}, {400, 60}, "", 36.0f);
  missions.missionText = b.Text("missionText", popup, {0, 190}, {800, 230}, "", 46.0f);
  missions.count = b.Text("count", popup, {0, 30}, {600, 90}, "", 64.0f);
  missions.rewardValue = b.Text("rewardValue", popup, {0, -80}, {700, 80}, "", 54.0f, kit::kGold);
  p.timer.text = b.Text("missionTimerText", popup, {0, -180}, {600, 60}, "", 38.0f);

  kit::GameObject* running = b.ArtButton("MissionOk", popup, {0, -340}, {340, 130}, "OK",
                                         On(&ui, &MissionUi::Close), "btn_blue");
  kit::GameObject* particles = b.Particles("ParticleChips", popup, {0, -340}, kit::kGold);
  BurstWhenShown(particles);
  ui.ParticleChips = particles;
  kit::GameObject* claim = b.ArtButton(
      "MissionClaim", popup, {0, -340}, {340, 130}, "CLAIM",
      [particles = engine::Ref(particles)] {
        if (particles)
          particles->SetActive(true);
      },
      "btn_green");
  claim->GetComponent<engine::Button>()->AddListener(On(&ui, &MissionUi::Claimbtn));
  claim->SetActive(false);
  missions.MissionButton = {running, claim};
  b.ArtButton("MissionClose", popup, {370, 470}, {90, 90}, "X", On(&ui, &MissionUi::Close),
              "btn_red");
  popup->SetActive(false);
  missions.missionUi = popup;
  ui.MissionUiPopup = popup;
}

// Beside the balance: the button that opens the ladder, with the rung's count and the period's
// countdown under its caption.
void BuildMissionButton(const TableScene& scene, const Progression& p) {
  kit::SceneKit& b = scene.kit;
  kit::GameObject* button = b.ArtButton("MissionBtn", &scene.canvas, {75, 1220}, {170, 100}, "",
                                        On(&p.missions, &MissionManager::missionbtn), "btn_gold");
  button->GetComponent<engine::Button>()->AddListener(On(&p.mission_ui, &MissionUi::Open));
  b.Text("MissionBtnCaption", button, {0, 14}, {164, 76}, "Mission\n", 28.0f, kOnGold)
      ->set_bold(true);
  p.missions.missionBtnText =
      b.Text("missionBtnText", button, {0, -3}, {164, 30}, "", 28.0f, kOnGold);
  p.missions.missionBtnText->set_bold(true);
  p.timer.textmini = b.Text("missionTimerMini", button, {0, -32}, {164, 26}, "", 24.0f, kOnGold);
  p.missions.missionBtnUI = button;
}

}  // namespace

Progression CreateProgression(engine::Engine& engine) {
  return {*engine.CreateObject("levelManager")->AddComponent<levelManager>(),
          *engine.CreateObject("MissionManager")->AddComponent<MissionManager>(),
          *engine.CreateObject("MissionUi")->AddComponent<MissionUi>(),
          *engine.CreateObject("missionTimer")->AddComponent<missionTimer>()};
}

void BuildProgression(const TableScene& scene, const Progression& progression) {
  kit::SceneKit& b = scene.kit;
  levelManager& levels = progression.levels;
  kit::GameObject* canvas = &scene.canvas;

  progression_widgets::BuildLevelGauge(b, canvas, {-470, 1105}, 200, levels);
  BuildMissionButton(scene, progression);

  kit::GameObject* layer = b.Ui("ProgressionLayer", canvas, {0, 0}, {0, 0});
  layer->rect_transform()->StretchToParent();
  // The bubbles hang under the dealer's plates, for as long as the player leaves them: the hint
  // right of the box alert's lane, the unlock notice under the bankroll; both clear of the
  // dealer's cards below.
  const Speech hint = Bubble(scene, "rewardAlertspeech", layer, {-130, 812},
                             On(&levels, &levelManager::touchrewardAlert));
  levels.rewardAlertspeech = hint.bubble;
  levels.rewardAlertspeechText = hint.text;
  const Speech unlock = Bubble(scene, "stageunlockspeech", layer, {330, 812},
                               On(&levels, &levelManager::touchspeech));
  levels.stageunlockspeech = unlock.bubble;
  levels.stageunlockspeechtext = unlock.text;
  BuildLevelPopup(scene, layer, levels);
  BuildMissionPopup(scene, layer, progression);
  // Where the hand's result was: the table shows none between hands.
  progression.mission_ui.rewardText =
      b.Text("rewardText", layer, {0, 90}, {800, 140}, "", 50.0f, kit::kGold);
  kit::GameObject* claim_burst = b.Particles("LevelParticle", layer, {-250, 1220}, kit::kGold);
  BurstWhenShown(claim_burst);
  levels.particle = claim_burst;
}

}  // namespace velmora::table_layout
