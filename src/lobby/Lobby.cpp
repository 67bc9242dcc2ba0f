/*
 * Keeps the lobby's copy of the balance in getMoney and moves it to and from the preference store.
 * OnEnable loads it, claims and rewards raise the copy, and StoreMoney writes it back before the
 * player moves on to a table, the box room or the title. Start reads the level and the two notice
 * flags and sets the badges, highlight and lock covers from them. The three casino buttons share
 * EnterCasino, which works from a Casino record.
 */
#include "lobby/Lobby.hpp"

#include <string>

#include "lobby/AnalyticsEvent.hpp"
#include "lobby/Menu.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "services/AdsManager.hpp"
#include "services/LobbyAdsReward.hpp"
#include "shared/balance_count_up.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/portrait_screen.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableSound.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

constexpr char kTableScene[] = "GameTest";
constexpr char kDontDestroy[] = "DontDestroy";
constexpr float kParticleSeconds = 5.0f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object)
    object->SetActive(shown);
}

}  // namespace

void Lobby::Awake() {
  LobbyAdsReward::Register(this, [this] { AdsRewards0(); });
}

// Replaces the copy with the stored balance, so chips not stored before the screen was hidden
// would be lost.
void Lobby::OnEnable() {
  getMoney = ReadStoredInt(engine().prefs(), keys::kMoney, 1000);
  UpdateMoney();
}

void Lobby::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  Show(New2, false);
  Show(New3, false);
  level = ReadStoredInt(prefs, keys::kLevel, 1);
  if (levelManager* levels = levelManager::Instance.get())
    levels->LevelInit();
  islevel2 = ReadStoredInt(prefs, keys::kIsLevel2, 0);
  islevel5 = ReadStoredInt(prefs, keys::kIsLevel5, 0);
  int selected = ReadStoredInt(prefs, keys::kStage, 0);
  engine::Log::Info("Lobby: islevel2 " + std::to_string(islevel2) + ", islevel5 " +
                    std::to_string(islevel5) + ", stage " + std::to_string(selected));
  // A table unlocked since the last visit is the one to look at.
  if (islevel2 == 1) {
    Show(New2, true);
    selected = 1;
  }
  // Tested after Macao, so when both flags are 1 both badges show but Vegas gets the highlight.
  if (islevel5 == 1) {
    Show(New3, true);
    selected = 2;
  }
  stageLineOn(selected);
  engine::Log::Info("Lobby: stage " + std::to_string(selected) + " highlighted");
  getMoney = ReadStoredInt(prefs, keys::kMoney, 1000);
  engine::Log::Info("Lobby: balance " + std::to_string(getMoney));
  for (const auto& root : engine().roots()) {
    if (root->name() == kDontDestroy)
      engine().DontDestroyOnLoad(root.get());
  }
  UpdateMoney();
  ShowLocks();
}

void Lobby::ShowLocks() {
  // A level below 1 leaves the covers as the scene has them. Otherwise each cover shows below its
  // gate: level 3 uncovers Macao and keeps Vegas covered.
  if (level < 1)
    return;
  Show(unlock2, level < kMacaoLevel);
  Show(unlock3, level < kVegasLevel);
}

void Lobby::UpdateMoney() {
  if (balanceText)
    balanceText->set_text(FormatMoney(getMoney, ZeroText::kDigit));
}

void Lobby::stageLineOn(int stage) {
  for (size_t i = 0; i < stageLine.size(); ++i)
    Show(stageLine[i], static_cast<int>(i) == stage);
}

void Lobby::singapore() {
  // The null notice_key makes EnterCasino return before it touches the badge and notice member
  // pointers, which are null here too.
  EnterCasino({1, 0, nullptr, nullptr, nullptr, "singapore", nullptr});
}

void Lobby::Macao() {
  EnterCasino({kMacaoLevel, 1, keys::kIsLevel2, &Lobby::New2, &Lobby::islevel2, "stage", "macao"});
}

void Lobby::Vegas() {
  EnterCasino({kVegasLevel, 2, keys::kIsLevel5, &Lobby::New3, &Lobby::islevel5, "stage", "vegas"});
}

// The load happens after this frame, so the notice and the event still follow it.
void Lobby::EnterCasino(const Casino& casino) {
  PlayTableSound("button");
  // The click has already sounded, so a locked table answers with the sound and nothing else.
  if (level < casino.gate)
    return;
  if (casino.stage == 2)
    PlayTableSound("button");
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kStage, casino.stage);
  StoreMoney();
  engine().LoadScene(kTableScene);
  if (casino.notice_key == nullptr) {
    LogAnalyticsEvent(engine(), casino.event);
    return;
  }
  // Runs before the event is logged, so the first entry to a new table reports 2, not 1.
  SeeNotice(casino);
  LogAnalyticsEvent(engine(), casino.event, casino.parameter, this->*casino.notice);
}

// A "new" table is no longer new once entered.
void Lobby::SeeNotice(const Casino& casino) {
  engine::PreferenceStore& prefs = engine().prefs();
  int notice = ReadStoredInt(prefs, casino.notice_key, 0);
  // Only 1 moves on to 2; 0 and 2 stay as they are. Start shows a badge just for 1, so 2 keeps it
  // hidden from then on.
  if (notice == 1)
    notice = 2;
  this->*casino.notice = notice;
  engine::Log::Info(std::string("Lobby: ") + casino.notice_key + " " + std::to_string(notice));
  prefs.SetInt(casino.notice_key, notice);
  Show(this->*casino.badge, false);
}

void Lobby::StoreMoney() {
  engine().prefs().SetInt(keys::kMoney, getMoney);
}

void Lobby::BoxUIOpen() {
  // Stored before the lobby canvas is hidden, because OnEnable reads the balance back from the
  // store when the screen returns.
  StoreMoney();
  ShowParticles(false);
  Show(canvaslobby, false);
  Show(canvasbox, true);
}

void Lobby::BackBtn() {
  StoreMoney();
  PlayTableSound("button");
  Show(canvasintro, true);
  // The title shows the balance as the lobby leaves it.
  if (Menu* menu = Menu::Instance.get())
    menu->UpdateMoney();
}

// Animates the label only; the caller has to set getMoney itself.
void Lobby::chipupdate(int currentScore, int targetScore, float waittime) {
  CountUpBalance(balanceText, currentScore, targetScore, waittime);
}

void Lobby::ShowParticles(bool shown) {
  Show(particle, shown);
  Show(particleTarget, shown);
  Show(coinmoveparticle2, shown);
  Show(constraintparticle, shown);
}

void Lobby::ParticleSetON() {
  ShowParticles(true);
  _ParticleSetOFF(0);
}

void Lobby::_ParticleSetOFF(int id) {
  StartRoutine(ParticleSetOFF(id));
}

engine::Routine Lobby::ParticleSetOFF(int id) {
  // Id 0 hides the particles after five seconds and id 1 after a zero wait; any other id ends the
  // routine and leaves them showing.
  if (id == 0) {
    co_await engine::Wait(kParticleSeconds);
  } else if (id == 1) {
    co_await engine::Wait(0.0f);
  } else {
    co_return;
  }
  ShowParticles(false);
}

void Lobby::ShowRewardVideo() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowRewardedVideoAd0();
  } else {
    engine::Log::Warning("Lobby: no ad manager; no rewarded video shown.");
  }
}

void Lobby::AdsRewards0() {
  // The new balance is worked out once, so the label's target and the field agree: 1000 becomes
  // 1700. The field is set before StoreMoney and the menu update, since both read it.
  const int32_t paid = SaturatingAdd(getMoney, kAdReward);
  chipupdate(getMoney, paid, 1.0f);
  getMoney = paid;
  StoreMoney();
  ParticleSetON();
  engine().prefs().Save();
  if (Menu* menu = Menu::Instance.get())
    menu->UpdateMoney();
}

void Lobby::ADS() {
  // Raises the copy only; the store gets it at the next StoreMoney.
  getMoney = SaturatingAdd(getMoney, kDeveloperChips);
  UpdateMoney();
}

void Lobby::SetResolution() {
  FitPortraitScreen(engine().screen());
}

void Lobby::Update() {
  engine::Input& input = engine().input();
  if (engine().application().is_android()) {
    if (input.GetKeyDown(engine::Key::kEscape)) {
      engine::Log::Info("Lobby: back key");
      BackBtn();
    }
    // Ends the frame's work on Android, so the developer key below is not tested there.
    return;
  }
  // The developer reset: a player can never wipe the store.
  if (engine().application().developer_mode() && input.GetKeyDown(engine::Key::kSpace)) {
    engine().prefs().DeleteAll();
    engine::Log::Info("Developer key: every stored value deleted.");
    // With the store empty this falls back to 1000 chips. The level and the notice flags in memory
    // keep their values.
    OnEnable();
  }
}

void Lobby::OnApplicationQuit() {
  // With the box room open the room holds the balance, and stores it itself.
  if (!is_active_and_enabled())
    return;
  StoreMoney();
}

}  // namespace velmora
