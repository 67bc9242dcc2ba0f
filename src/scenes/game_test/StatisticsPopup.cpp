// The player statistics popup with its button, the popup switcher, and a dimmed backdrop behind
// every popup that stops play until it is closed (the backdrop shows and hides with its popup
// and fades as it does). The count popup and the insurance offer stay undimmed: they are read
// together with the cards on the table.
#include <string>

#include "lobby/MissionUi.hpp"
#include "lobby/Popupbalck.hpp"
#include "lobby/Userinfopopup.hpp"
#include "lobby/levelManager.hpp"
#include "lobby/popupManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

using kit::On;

namespace {

constexpr kit::Vec2 kStatisticsButton{-470, 990};
constexpr kit::Vec2 kWindowPosition{0, 250};
constexpr kit::Vec2 kWindowSize{840, 1050};
constexpr float kBackdropSeconds = 0.25f;

// Shows its backdrop while its popup shows.
class BackdropLink : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> backdrop;

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool shown) {
    if (backdrop)
      backdrop->SetActive(shown);
  }
};

// A popup goes over everything of its parent, with its backdrop right under it, so nothing of
// the table stays lit or reachable while it is open.
void AddPopupBackdrop(const TableScene& scene, kit::GameObject* popup) {
  if (popup == nullptr || popup->parent() == nullptr) {
    engine::Log::Warning("Table: a popup to dim the table behind is missing; none added.");
    return;
  }
  kit::GameObject* backdrop = scene.kit.Panel(popup->name() + "Backdrop", popup->parent(), {0, 0},
                                              {0, 0}, {0, 0, 0, Popupbalck::kHiddenAlpha});
  backdrop->rect_transform()->StretchToParent();
  auto* fader = backdrop->AddComponent<Popupbalck>();
  fader->blackBack = backdrop->GetComponent<engine::Image>();
  fader->time = kBackdropSeconds;
  backdrop->SetActive(popup->active_self());
  popup->SetAsLastSibling();
  popup->AddComponent<BackdropLink>()->backdrop = backdrop;
}

}  // namespace

void BuildStatisticsPopup(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  auto* popups = b.engine().CreateObject("popupManager")->AddComponent<popupManager>();

  kit::GameObject* window =
      b.Picture("userpopup", &scene.canvas, kWindowPosition, kWindowSize, "popup");
  auto* statistics = window->AddComponent<Userinfopopup>();
  b.Text("userpopupTitle", window, {0, 450}, {760, 90}, "PLAYER STATS", 60.0f, kit::kGold)
      ->set_bold(true);
  engine::Label* captions = b.Text("UserInfoCaptions", window, {-150, 80}, {420, 400},
                                   "Hands played\nBlackjacks\nBest balance\nWins", 50.0f);
  captions->set_alignment(engine::TextAlignment::kLeft);
  statistics->UserInfoText =
      b.Text("UserInfoText", window, {190, 80}, {300, 400}, "", 50.0f, kit::kGold);
  statistics->UserInfoText->set_alignment(engine::TextAlignment::kRight);
  statistics->UserInfoText->set_bold(true);
  statistics->appverText = b.Text("appverText", window, {0, -250}, {700, 60}, "", 32.0f);
  kit::GameObject* close = b.Button("UserPopupClose", window, {0, -390}, {300, 110}, "Close",
                                    On(popups, &popupManager::UserPopupclose));
  Face(scene, close, "btn_gold", kOnGold);
  window->SetActive(false);
  scene.game.userpopup = window;
  popups->userinfoPopup = window;
  popups->PopupPanel = {window, scene.game.countingpopup};

  kit::GameObject* open = b.Button("UserInfo", &scene.canvas, kStatisticsButton, {100, 100}, "",
                                   On(popups, &popupManager::UserpopUpinfo), kit::Color::Clear());
  b.Picture("UserInfoIcon", open, {0, 0}, {100, 100}, "icon_stats");
}

void BuildPopupBackdrops(const TableScene& scene, const Progression& progression) {
  AddPopupBackdrop(scene, scene.game.userpopup.get());
  AddPopupBackdrop(scene, progression.levels.Levelpopup.get());
  AddPopupBackdrop(scene, progression.mission_ui.MissionUiPopup.get());
}

}  // namespace velmora::table_layout
