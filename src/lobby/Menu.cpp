/*
 * Sets up the title screen from stored flags and passes its buttons on to the lobby, the ad
 * manager and the game services. Its getMoney is read from the store in Start; from then on
 * UpdateMoney replaces it with the lobby's copy whenever there is a lobby. A balance changed here
 * must therefore be given to the lobby as well, as RateBtn does. The developer tools ask
 * Developer() first, which logs a refusal outside developer mode.
 */
#include "lobby/Menu.hpp"

#include <string>

#include "lobby/AnalyticsEvent.hpp"
#include "lobby/Lobby.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "services/AdsManager.hpp"
#include "services/GameServicesBinder.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

constexpr char kTestScene[] = "New Scene";

}  // namespace

// Numbers are formatted with "," whatever the machine's language, so there is no culture to
// set here.
void Menu::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  LogAnalyticsEvent(engine(), "Login");
  const int menu_load = ReadStoredInt(prefs, keys::kMenuLoad, 0);
  // A stored 0 shows the title and 1 hides it; any other value leaves the canvas as the scene has
  // it.
  if (canvasintro && (menu_load == 0 || menu_load == 1))
    canvasintro->SetActive(menu_load == 0);
  GameServicesBinder::Inst().Login();
  getMoney = ReadStoredInt(prefs, keys::kMoney, kStartingChips);
  // The flag is stored together with the starting chips, so later launches skip the grant and keep
  // the player's balance.
  if (ReadStoredInt(prefs, keys::kFirstTime, 0) == 0) {
    prefs.SetInt(keys::kMoney, kStartingChips);
    prefs.SetInt(keys::kFirstTime, 1);
    prefs.Save();
  }
  UpdateMoney();
  OpenScreen(0);
  // Comes last, so the balance and the main screen are set before the lobby switches to the box
  // room.
  if (ReadStoredInt(prefs, keys::kBoxAlertClick, 0) == 1) {
    if (Lobby* lobby = Lobby::Instance.get())
      lobby->BoxUIOpen();
  }
}

void Menu::UpdateMoney() {
  // Without a lobby the last known value stays and is shown again.
  if (const Lobby* lobby = Lobby::Instance.get())
    getMoney = lobby->getMoney;
  if (balanceText)
    balanceText->set_text(FormatMoney(getMoney, ZeroText::kDigit));
}

void Menu::OpenScreen(int id) {
  // Shows the entry at id and hides the others; an id outside the list hides them all. Unset
  // entries are skipped.
  for (size_t i = 0; i < screens.size(); ++i) {
    if (screens[i])
      screens[i]->SetActive(static_cast<int>(i) == id);
  }
}

// The lobby's copy is the live balance: storing the title's own, read at start-up, would take
// back the chips won since.
void Menu::PlayBtn() {
  // Takes the lobby's copy first: if the title read 1000 and a claim made it 1050, 1050 is what
  // gets stored.
  UpdateMoney();
  engine().prefs().SetInt(keys::kMoney, getMoney);
  if (canvasintro)
    canvasintro->SetActive(false);
}

void Menu::GetFreeMoney() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowRewardedVideoAd0();
  } else {
    engine::Log::Warning("Menu: no ad manager; no rewarded video shown.");
  }
}

void Menu::RankingBtn(int) {
  GameServicesBinder::Inst().ShowAllLeaderboardUI();
}

void Menu::LoginBtn(int) {
  GameServicesBinder::Inst().Login();
}

bool Menu::Developer(const char* what) const {
  if (engine().application().developer_mode())
    return true;
  engine::Log::Warning(std::string("Menu: ") + what + " is a developer tool (--dev); ignored.");
  return false;
}

void Menu::GameCenterLogin() {
  if (!Developer("GameCenterLogin"))
    return;
  auto* services = engine::services::PlatformServices::Of(engine());
  if (services == nullptr) {
    engine::Log::Warning("Menu: no game services in this build; no sign-in.");
    return;
  }
  engine::services::GameServices& social = services->game_services();
  // A player already signed in is not asked again.
  if (social.local_user().authenticated) {
    engine::Log::Info("Success to true");
    return;
  }
  // The callback captures nothing, so it does not depend on this menu still existing when the
  // answer arrives.
  social.Authenticate(engine::services::SignInInteractivity::kCanPromptOnce,
                      [](engine::services::SignInStatus status) {
                        engine::Log::Info(status == engine::services::SignInStatus::kSuccess
                                              ? "Success to authenticate"
                                              : "Faile to login");
                      });
}

void Menu::SaveBtn(int) {
  if (Developer("SaveBtn"))
    GameServicesBinder::Inst().SaveCloud(kCloudSave, "_money");
}

void Menu::LoadBtn(int) {
  if (Developer("LoadBtn"))
    GameServicesBinder::Inst().LoadCloud(kCloudSave);
}

void Menu::TestScene(int) {
  if (Developer("TestScene"))
    engine().LoadScene(kTestScene);
}

// The developer reset. The lobby takes the new balance too, or it would store its old one
// again at its next hand-over.
void Menu::RateBtn() {
  if (!Developer("RateBtn"))
    return;
  engine::PreferenceStore& prefs = engine().prefs();
  // The first-launch flag is deleted with the rest, so the next Start counts as a first launch.
  // The chips are set after the wipe, or they would be deleted too.
  prefs.DeleteAll();
  prefs.SetInt(keys::kMoney, kResetChips);
  if (Lobby* lobby = Lobby::Instance.get()) {
    lobby->getMoney = kResetChips;
    lobby->UpdateMoney();
  }
}

void Menu::CasinoUnlock() {
  const Lobby* lobby = Lobby::Instance.get();
  if (lobby == nullptr)
    return;
  // Levels 2 to 4 match neither branch and leave both marks unchanged.
  if (lobby->level == 1) {
    if (stageUnlock2)
      stageUnlock2->SetActive(true);
    if (stageUnlock3)
      stageUnlock3->SetActive(true);
  } else if (lobby->level >= 5) {
    if (stageUnlock2)
      stageUnlock2->SetActive(false);
    if (stageUnlock3)
      stageUnlock3->SetActive(true);
  }
}

void Menu::Update() {
  if (engine().application().is_android() && engine().input().GetKeyDown(engine::Key::kEscape)) {
    engine::Log::Info("Menu: back key, quitting");
    engine().application().Quit();
  }
}

}  // namespace velmora
