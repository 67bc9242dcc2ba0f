/*
 * Turns experience into levels and levels into chips. LevelInit loads the stored state and builds
 * the tables that the rest reads, so it comes first. GainExperience adds points; LevelCheck spends
 * them on levels, lists each passed level in achievedLevels and stores the result. OpenClaim sums
 * what the listed levels pay and raises islevelclaim, without which LevelClaim does nothing;
 * Payout then pays and empties the list. Closing the popup unclaimed sets popup_deferred_, which
 * keeps islevelup down while the claim itself stays open.
 */
#include "lobby/levelManager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/save_package.hpp"
#include "platform/store/storage.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "shared/ticks.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

// The index is the level being left: level 1 needs 200 points to pass, level 2 needs 500. Entry 0
// belongs to level 0, which StoredLevel does not return.
constexpr int kFirstRequirements[] = {0, 200, 500, 1200, 2700};
constexpr float kGrowth = 2.3f;
constexpr int kExperienceKey = 4999;  // what the developer key adds

// The next requirement, worked in single precision as the table has always been: 2700 gives
// 6210 here, where doubles would give 6209. The float is tested before it is converted, since
// converting one beyond the int range is undefined.
int NextRequirement(int previous) {
  const float product = static_cast<float>(previous) * kGrowth;
  // 2147483648 is exact as a float, while the largest int is not and would round up to it. Once a
  // requirement reaches the limit, the ones after it stay there too.
  if (product >= 2147483648.0f)
    return std::numeric_limits<int>::max();
  return static_cast<int>(product);
}

std::string Decimal(int64_t value) {
  return std::to_string(value);
}

}  // namespace

// --- loading and the tables

void levelManager::LevelInit() {
  rewardAlert = true;
  Level = StoredLevel();
  xp = ReadStoredInt(engine().prefs(), keys::kXp, 0);
  // The order matters: restoring compares each stored level with Level, and the claim it may open
  // reads RewardNlevel.
  BuildTables();
  RestoreUnclaimedLevels();
  LevelUIRefrsh();
}

int levelManager::StoredLevel() const {
  const int stored = ReadStoredInt(engine().prefs(), keys::kLevel, 1);
  // kLevelCount itself is a valid level: it lies one past the last table index and is the top,
  // with no further requirement.
  const int level = std::clamp(stored, 1, kLevelCount);
  if (level != stored) {
    engine::Log::Warning("Stored level " + Decimal(stored) + " is outside 1.." +
                         Decimal(kLevelCount) + "; playing at level " + Decimal(level) + ".");
  }
  return level;
}

void levelManager::BuildTables() {
  LevelNxp.assign(std::begin(kFirstRequirements), std::end(kFirstRequirements));
  while (static_cast<int>(LevelNxp.size()) < kLevelCount)
    LevelNxp.push_back(NextRequirement(LevelNxp.back()));
  RewardNlevel.clear();
  // A level pays a twentieth of its requirement, rounded down: 200 gives 10, 500 gives 25 and 6210
  // gives 310.
  for (const int requirement : LevelNxp)
    RewardNlevel.push_back(requirement / 20);
}

void levelManager::RestoreUnclaimedLevels() {
  const std::vector<std::string> stored =
      engine().save_package().Load(keys::kAchievedLevels, std::vector<std::string>{});
  std::vector<int> levels;
  for (const std::string& text : stored) {
    const std::optional<int64_t> level = TryParseInt64(text);
    // Levels are passed one after another, each below the level stood on now.
    const int64_t floor = levels.empty() ? 1 : int64_t{levels.back()} + 1;
    // At level 5, a stored 3, 3, 4, 5 keeps 3 and 4: the second 3 is below the floor of 4, and
    // level 5 is not passed yet. The upper test also keeps the value within int for the cast
    // below.
    if (!level || *level < floor || *level >= Level) {
      engine::Log::Warning("Unclaimed level \"" + text + "\" does not fit level " + Decimal(Level) +
                           "; dropped.");
      continue;
    }
    levels.push_back(static_cast<int>(*level));
  }
  // OpenClaim reads the last entry of the list, so it must not be called with an empty one.
  if (levels.empty())
    return;
  achievedLevels = std::move(levels);
  OpenClaim();
}

// With "Level" and "XP" in one transaction, so that the levels and their rewards never part.
void levelManager::StoreUnclaimedLevels() {
  std::vector<std::string> texts;
  for (const int level : achievedLevels)
    texts.push_back(Decimal(level));
  engine().storage().SaveWithPreferences(keys::kAchievedLevels, texts);
}

// --- label and gauge

void levelManager::LevelUIRefrsh() {
  if (levelText.Check("levelManager: levelText"))
    levelText->set_text(Decimal(Level));
  UpdateGauge();
}

void levelManager::UpdateGauge() {
  // At the top level the clamp falls back to the last entry, so the gauge is measured against the
  // last requirement. At level 2 with 125 points it shows 125 / 500 = 0.25.
  const int index = std::clamp(Level, 0, kLevelCount - 1);
  const int requirement = index < static_cast<int>(LevelNxp.size()) ? LevelNxp[index] : 0;
  // Only level 0 needs nothing; its gauge stays empty.
  const float gauge =
      requirement == 0 ? 0.0f : static_cast<float>(xp) / static_cast<float>(requirement);
  engine::Log::Info("Requirement of the level: " + Decimal(requirement));
  engine::Log::Info("Gauge: " + FormatFloat(gauge));
  if (LevelSlider2.Check("levelManager: LevelSlider2"))
    LevelSlider2->set_value(gauge);
}

// --- experience and the check

void levelManager::GainExperience(int experiencePoints) {
  // Points only pile up here; no level is passed until LevelCheck runs.
  xp = SaturatingAdd(xp, experiencePoints);
  LevelUIRefrsh();
}

void levelManager::LevelRestart() {
  // Ends the deferral set by levelpopupclose, so the next OpenClaim raises islevelup again.
  popup_deferred_ = false;
}

void levelManager::LevelCheck() {
  const int size = static_cast<int>(LevelNxp.size());
  const bool has_next = Level >= 0 && Level < size;
  engine::Log::Info("Half the requirement: " + Decimal(has_next ? LevelNxp[Level] / 2 : 0));
  // Within this method the list only grows, so a changed size means that new levels have to be
  // stored.
  const size_t unclaimed_before = achievedLevels.size();
  // Each pass spends the requirement and lists the level left, not the one reached. From level 1
  // with 750 points: 200 leaves 550, 500 leaves 50, and 50 is short of 1200, so the player stands
  // at level 3 with levels 1 and 2 to claim.
  while (Level >= 0 && Level < size && xp >= LevelNxp[Level]) {
    xp -= LevelNxp[Level];
    achievedLevels.push_back(Level);
    ++Level;
  }
  // Runs for older unclaimed levels too, not just new ones, which is how a popup closed without a
  // claim comes back.
  if (!achievedLevels.empty())
    OpenClaim();
  ShowHint();
  if (Level == 2) {
    RaiseUnlockNotice(keys::kIsLevel2, "Macao Casino Unlock");
  } else if (Level == 5) {
    RaiseUnlockNotice(keys::kIsLevel5, "Vegas Casino Unlock");
  }
  engine::PreferenceStore& prefs = engine().prefs();
  // Both values are set before StoreUnclaimedLevels, whose transaction writes the preferences
  // along with the list.
  prefs.SetInt(keys::kLevel, Level);
  prefs.SetInt(keys::kXp, xp);
  if (achievedLevels.size() != unclaimed_before)
    StoreUnclaimedLevels();
  LevelUIRefrsh();
}

// Needs at least one unclaimed level. The total is rebuilt from the whole list, so calling this
// again does not add rewards twice. With levels 1 and 2 listed, totalRewards is 10 + 25 = 35,
// while rewardInChips holds only the last one, 25.
void levelManager::OpenClaim() {
  islevelup = !popup_deferred_;
  islevelclaim = true;
  int32_t total = 0;
  for (const int level : achievedLevels) {
    const int reward = level >= 0 && level < static_cast<int>(RewardNlevel.size())
                           ? RewardNlevel[static_cast<size_t>(level)]
                           : 0;
    total = SaturatingAdd(total, reward);
    engine::Log::Info("Level " + Decimal(level) + " pays " + Decimal(reward));
  }
  totalRewards = total;
  const int last = achievedLevels.back();
  rewardInChips =
      last >= 0 && last < static_cast<int>(RewardNlevel.size()) ? RewardNlevel[last] : 0;
  engine::Log::Info("Unclaimed levels: " + Decimal(static_cast<int64_t>(achievedLevels.size())));
}

// At the top level there is no next reward to hint at.
void levelManager::ShowHint() {
  // The range test comes before any table is indexed, since Level equals the table size at the
  // top.
  if (Level < 0 || Level >= static_cast<int>(LevelNxp.size()) || !rewardAlert)
    return;
  // The hint starts at half the requirement: 100 points at level 1, 600 at level 3.
  if (xp < LevelNxp[Level] / 2)
    return;
  Show(rewardAlertspeech, true, "levelManager: rewardAlertspeech");
  if (rewardAlertspeechText.Check("levelManager: rewardAlertspeechText")) {
    rewardAlertspeechText->set_text("NEXT REWARD : " +
                                    FormatMoney(RewardNlevel[Level], ZeroText::kDigit));
  }
  // Keeps the hint from being raised at every check; LevelClaim arms it again.
  rewardAlert = false;
}

void levelManager::RaiseUnlockNotice(const char* key, std::string_view text) {
  isspeechon = true;
  engine::PreferenceStore& prefs = engine().prefs();
  // LevelCheck asks for the notice at each check on that level; the stored flag lets it show just
  // once per key.
  if (prefs.GetInt(key, 0) != 0)
    return;
  prefs.SetInt(key, 1);
  engine::Log::Info(std::string(text));
  Show(stageunlockspeech, true, "levelManager: stageunlockspeech");
  if (stageunlockspeechtext.Check("levelManager: stageunlockspeechtext"))
    stageunlockspeechtext->set_text(std::string(text));
}

// --- the reward popup and the claim

void levelManager::LevelRewardUI() {
  // Shows the sum that OpenClaim left in totalRewards and does not work it out again, so the claim
  // has to be opened first.
  if (levelpopupText.Check("levelManager: levelpopupText"))
    levelpopupText->set_text(Decimal(Level));
  if (rewardpopupText.Check("levelManager: rewardpopupText"))
    rewardpopupText->set_text(FormatMoney(totalRewards, ZeroText::kDigit));
  engine::Log::Info("Level rewards to claim: " + Decimal(totalRewards));
  Show(Levelpopup, true, "levelManager: Levelpopup");
}

void levelManager::LevelClaim(int id) {
  if (!islevelclaim)
    return;
  Game* table = Game::Instance.get();
  // Leaves before islevelclaim is cleared, so the same rewards can be claimed once a table is
  // there.
  if (table == nullptr) {
    engine::Log::Warning("levelManager: no table to pay the level rewards into; they stay.");
    return;
  }
  if (id == 0 || id == 1) {
    // Cleared before paying, so a second tap stops at the first test of this method. An id other
    // than 0 or 1 pays nothing and leaves the claim open.
    islevelclaim = false;
    Show(particle, true, "levelManager: particle");
    // Id 1 pays double: a total of 35 becomes 70.
    const int32_t amount =
        id == 1 ? SaturatingAdd(totalRewards, totalRewards) : int32_t{totalRewards};
    engine::Log::Info("Level rewards claimed: " + Decimal(amount));
    // Must come before Payout: both ends of the change are worked out from the balance without the
    // reward, and afterwards the target would include it twice.
    table->chipupdate(table->myMoney, SaturatingAdd(table->myMoney, amount), 1.0f);
    Payout(amount);
  }
  PlayTableSound("claim");
  if (rewardAlertspeech)
    rewardAlertspeech->SetActive(false);
  rewardAlert = true;
}

void levelManager::Payout(int32_t amount) {
  islevelup = false;
  popup_deferred_ = false;
  if (Game* table = Game::Instance.get())
    table->myMoney = SaturatingAdd(table->myMoney, amount);
  Show(Levelpopup, false, "levelManager: Levelpopup");
  StartRoutine(Diable());
  StartRoutine(levelgamerestartcheck());
  StartRoutine(particleOff());
  // Emptied before it is stored, so that paid levels are not restored as unclaimed by the next
  // LevelInit.
  achievedLevels.clear();
  StoreUnclaimedLevels();
  rewardInChips = 0;
  totalRewards = 0;
}

// Closing without a claim lets the table go on; the rewards stay and the popup comes back
// after the next hand. Reopening it at once here would leave the table waiting on a popup
// that has just been closed.
void levelManager::levelpopupclose() {
  StartRoutine(Diable());
  if (islevelclaim) {
    // islevelclaim stays set, so the rewards remain claimable; only islevelup is held down, until
    // LevelRestart or a payout ends the deferral.
    popup_deferred_ = true;
    islevelup = false;
  }
  if (Game::Instance.Check("Game::Instance"))
    Game::Instance->RestartCheck();
}

void levelManager::touchspeech() {
  isspeechon = false;
  Show(stageunlockspeech, false, "levelManager: stageunlockspeech");
}

void levelManager::touchrewardAlert() {
  Show(rewardAlertspeech, false, "levelManager: rewardAlertspeech");
}

void levelManager::ConfirmLevelUp() {
  GrantLevelRewards(Level);
  StartRoutine(Diable());
}

void levelManager::GrantLevelRewards(int level) {
  if (level < 1 || level > static_cast<int>(RewardNlevel.size())) {
    engine::Log::Warning("levelManager: level " + Decimal(level) +
                         " has no reward; nothing granted.");
    return;
  }
  // Reaching a level pays for the one below it: level 3 gives entry 2, 25 chips, and level 1 gives
  // entry 0, nothing. The chips go to currentChips, not to the table's balance that Payout raises.
  const int reward = RewardNlevel[static_cast<size_t>(level - 1)];
  currentChips = SaturatingAdd(currentChips, reward);
  rewardInChips = reward;
  engine::Log::Info("Congratulations on level " + Decimal(level) + ": " + Decimal(reward) +
                    " chips");
  engine().save_package().Save(keys::kRewardAlert, rewardAlert);
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kPlayerLevel, Level);
  prefs.SetInt(keys::kPlayerExperience, xp);
  prefs.SetInt(keys::kPlayerChips, currentChips);
  prefs.Save();
}

// --- every frame

void levelManager::Update() {
  if (!engine().application().developer_mode() ||
      !engine().input().GetKeyDown(engine::Key::kReturn)) {
    return;
  }
  // From level 1 with no points, one press passes four levels: 4999 - 200 - 500 - 1200 - 2700
  // leaves 399 at level 5.
  xp = SaturatingAdd(xp, kExperienceKey);
  LevelUIRefrsh();
  engine::Log::Info("현재 레벨: " + Decimal(Level) + ", 현재 경험치: " + Decimal(xp) +
                    ", 현재 칩: " + Decimal(currentChips));
  LevelCheck();
}

// --- timed steps

engine::Routine levelManager::Diable() {
  co_await engine::Wait(0.2f);
  Show(Levelpopup, false, "levelManager: Levelpopup");
}

engine::Routine levelManager::levelgamerestartcheck() {
  // Waits as long as particleOff, so the table goes on when the effect ends.
  co_await engine::Wait(3.0f);
  if (Game::Instance.Check("Game::Instance"))
    Game::Instance->RestartCheck();
}

engine::Routine levelManager::particleOff() {
  co_await engine::Wait(3.0f);
  Show(particle, false, "levelManager: particle");
}

void levelManager::Show(const engine::Ref<engine::GameObject>& object, bool active,
                        std::string_view what) {
  if (object.Check(what))
    object->SetActive(active);
}

}  // namespace velmora
