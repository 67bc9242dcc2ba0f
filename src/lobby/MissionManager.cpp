/*
 * Follows one mission at a time up a ladder: missionValue is the rung, missionCount the progress
 * and missionGoal the target taken from the rung table. missionInit loads the first two from the
 * store and has to run first. After a hand, the win, double and blackjack flags must be set before
 * missionResultCheck, which tests them with the stake, counts the hand and calls Complete at the
 * goal. missionRestart stores the progress and clears the win and blackjack flags. mission()
 * redraws the texts, most of which freeze once missioncomplete is set.
 */
#include "lobby/MissionManager.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"
#include "table/TableStore.hpp"

namespace velmora {
namespace {

namespace tween = engine::tween;

// What a hand needs besides the stake. kWin and kNatural rest on the missionwin and
// missionBlackjack flags, not on the hand itself.
enum class Counts { kEveryHand, kWin, kNatural };

struct Rung {
  const char* title;
  int goal;
  // Inclusive: a stake of exactly this amount counts.
  int32_t minimum_stake;
  Counts counts;
  const char* text;  // shown as it has always read, odd blanks and repeats included
};

// Indexed by missionValue, so rung 0 is "Mission1". The size comes from kRestingRung: raising that
// without adding entries would leave rungs with null texts.
constexpr std::array<Rung, MissionManager::kRestingRung> kRungs{{
    {"Mission1", 10, 10, Counts::kEveryHand, "Bet 10 + Chips per \n Hand 10 times"},
    {"Mission2", 8, 10, Counts::kWin, "Win 8 Hands,\n Betting 10 or Higher"},
    {"Mission3", 2, 10, Counts::kNatural, "Blackjack 2 times \n Betting 10 or Higher\n or Higher"},
    {"Mission4", 10, 10, Counts::kWin, "Win 10 Doubled\n Hands,Betting 10\n or Higher"},
    {"Mission5", 10, 100, Counts::kEveryHand, "Bet 100 + Chips per\n Hand 10 times"},
    {"Mission6", 8, 100, Counts::kWin, "Win 8 Hands,\n Betting 100 or Higher"},
    {"Mission7", 2, 100, Counts::kNatural,
     "Blackjack 2 times \n Betting 100 or Higher\n or Higher"},
    {"Mission8", 10, 100, Counts::kWin, "Win 10 Doubled\n Hands,Betting 100\n or Higher"},
    {"Mission9", 10, 1000, Counts::kEveryHand, "Bet 1,000 + Chips per\n Hand 10 times"},
    {"Mission10", 8, 1000, Counts::kWin, "Win 8 Hands,\n Betting 1,000 or Higher"},
    {"Mission11", 2, 1000, Counts::kNatural,
     "Blackjack 2 times \n Betting 1,000 or Higher\n or Higher"},
}};

// In rung order: rung 0 pays 50 and rung 10 pays 15000. missionInit copies one entry into each
// reward field, so there must be at least as many entries here as fields there.
constexpr int kRewards[] = {50,   100,  150,   200,   500,   1000, 1500,
                            2000, 5000, 10000, 15000, 20000, 20000};

// The wins of rungs 3, 7 and 11 count only for doubled hands.
bool CountsDoubledWinsOnly(int rung) {
  return rung == 3 || rung == 7 || rung == 11;
}

// From rung 7 on, the goal is tested only after a counted hand, so a rung left complete there
// waits for one more qualifying hand in a new table scene.
bool TestsGoalAfterEveryHand(int rung) {
  return rung <= 6;
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label)
    label->set_text(text);
}

}  // namespace

void MissionManager::missionInit() {
  int* const rewards[] = {&reward1money, &reward2money,  &reward3money,  &reward4money,
                          &reward5money, &reward6money,  &reward7money,  &reward8money,
                          &reward9money, &reward10money, &reward11money, &reward12money,
                          &reward13money};
  for (size_t i = 0; i < std::size(rewards); ++i)
    *rewards[i] = kRewards[i];
  engine::PreferenceStore& prefs = engine().prefs();
  missionCount = ReadStoredInt(prefs, keys::kMissionCount, 0);
  missionValue = ReadStoredInt(prefs, keys::kMissionValue, 0);
  engine::Log::Info("Mission count " + std::to_string(missionCount));
  engine::Log::Info("Mission rung " + std::to_string(missionValue));
  if (missionValue < 0 || missionValue > kRestingRung) {
    engine::Log::Warning("Mission rung " + std::to_string(missionValue) +
                         " is not on the ladder; nothing counts until the period ends.");
  }
  // The goal has to be set before mission(), which prints it in the "count/goal" text.
  missionGoalUpdate();
  mission();
  missioncomplete = false;
}

int MissionManager::RungReward(int rung) const {
  // Reads the fields that missionInit fills, not kRewards, so missionInit must have run. A rung
  // that is not paid gives 0.
  const int rewards[] = {reward1money, reward2money,  reward3money, reward4money,
                         reward5money, reward6money,  reward7money, reward8money,
                         reward9money, reward10money, reward11money};
  return IsPaidRung(rung) ? rewards[rung] : 0;
}

void MissionManager::missionGoalUpdate() {
  if (IsPaidRung(missionValue)) {
    missionGoal = kRungs[static_cast<size_t>(missionValue)].goal;
  } else if (missionValue == kRestingRung) {
    missionGoal = 0;
  }
}

void MissionManager::mission() {
  const std::string ratio = std::to_string(missionCount) + "/" + std::to_string(missionGoal);
  // Widened before adding 1, so that even the largest stored int cannot overflow. Rung 0 reads
  // "1/12".
  SetText(missioncountui, std::to_string(int64_t{missionValue} + 1) + "/12");
  // Once complete, only the rung number above is refreshed; the other texts keep what the last
  // counted hand showed, such as "10/10".
  if (missioncomplete)
    return;
  std::string rung_text;
  if (IsPaidRung(missionValue)) {
    const Rung& rung = kRungs[static_cast<size_t>(missionValue)];
    SetText(Title, rung.title);
    SetText(count, ratio);
    SetText(rewardValue, FormatMoney(RungReward(missionValue), ZeroText::kDigit) + " Chips");
    rung_text = rung.text;
  } else if (missionValue == kRestingRung) {
    SetText(Title, "Mission12");
    SetText(count, "Complete");
    SetText(rewardValue, "See you tomorrow.");
    rung_text = "Mission All Complete";
  }
  // A rung off the ladder still gets its ratio on the button, with an empty mission text.
  SetText(missionBtnText, missionValue == kRestingRung ? "Complete" : ratio);
  SetText(missionText, rung_text);
}

void MissionManager::missionWin() {
  // These are the plain win rungs. The doubled rungs need missiondouble as well, so it must be set
  // before this call; on other rungs a win leaves the flag alone.
  if (missionValue == 1 || missionValue == 5 || missionValue == 9) {
    missionwin = true;
  } else if (CountsDoubledWinsOnly(missionValue) && missiondouble) {
    missionwin = true;
  }
}

bool MissionManager::HandQualifies(int rung, int stake) const {
  // The index is not checked here; missionResultCheck calls this only after IsPaidRung.
  const Rung& r = kRungs[static_cast<size_t>(rung)];
  if (stake < r.minimum_stake)
    return false;
  switch (r.counts) {
    case Counts::kEveryHand:
      return true;
    case Counts::kWin:
      return missionwin;
    case Counts::kNatural:
      return missionBlackjack;
  }
  return false;
}

void MissionManager::missionResultCheck() {
  if (!Game::Instance.Check("Game::Instance"))
    return;
  const int rung = missionValue;
  if (!IsPaidRung(rung))
    return;  // resting, or not on the ladder
  const bool counted = HandQualifies(rung, Game::Instance->bet);
  if (counted) {
    // The count can go past the goal if more hands qualify, and the capped add keeps it from
    // wrapping.
    missionCount = SaturatingAdd(missionCount, 1);
    // Drawn before Complete sets missioncomplete, or the final count would never reach the panel.
    mission();
  }
  // On rungs 0 to 6 a count already at its goal completes after the next hand, whatever its stake:
  // rung 0 loaded at 10 of 10 completes even after a bet of 5.
  if ((counted || TestsGoalAfterEveryHand(rung)) && missionCount >= missionGoal)
    Complete(rung);
}

void MissionManager::Complete(int rung) {
  engine::Log::Info("Mission " + std::to_string(rung + 1) + " complete");
  missioncomplete = true;
  mission();
  if (rung == 0) {
    // Game::Instance needs no check here because missionResultCheck has made it before calling.
    // The panel itself may be absent or unset.
    const auto& panels = Game::Instance->panels;
    if (panels.size() > 1 && panels[1])
      panels[1]->SetActive(false);
  }
  OpenMissionbtn(1);
}

void MissionManager::missionRestart() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kMissionCount, missionCount);
  prefs.SetInt(keys::kMissionValue, missionValue);
  engine::Log::Info("Mission count stored: " + std::to_string(missionCount));
  engine::Log::Info("Mission rung stored: " + std::to_string(missionValue));
  // Cleared so that one hand's win or blackjack does not count again for the next hand.
  missionwin = false;
  missionBlackjack = false;
}

void MissionManager::missionbtn() {
  missionGoalUpdate();
  if (Game::Instance)
    Game::Instance->_ParticleSetOFF(1);
  if (missionUi.Check("MissionManager: missionUi")) {
    // The callback holds its own reference and tests it again, since the popup may be gone when
    // the tween ends. It is activated only then, 0.1 seconds later.
    engine::Ref<engine::GameObject> popup = missionUi;
    tween::Scale(popup->transform(), engine::Vec3{1.0f, 1.0f, 0.0f}, 0.1f)
        .SetEase(engine::Ease::kInOutExpo)
        .OnComplete([popup] {
          if (popup)
            popup->SetActive(true);
        });
  }
  mission();
  // State 1 is the completed button and state 0 the one for a mission in progress.
  OpenMissionbtn(missioncomplete ? 1 : 0);
}

void MissionManager::OpenMissionbtn(int id) {
  // Shows the one state whose index is id and hides the rest, so an id outside the list leaves no
  // button showing.
  for (size_t i = 0; i < MissionButton.size(); ++i) {
    const engine::Ref<engine::GameObject>& state = MissionButton[i];
    if (!state)
      continue;
    const bool shown = static_cast<int>(i) == id;
    state->SetActive(shown);
    if (shown)
      engine::Log::Info("Mission button state " + std::to_string(id));
  }
}

void MissionManager::MissionCompleteAnimation() {
  // The button shakes only while a finished mission is waiting.
  if (!missioncomplete || !missionBtnUI.Check("MissionManager: missionBtnUI"))
    return;
  engine::ShakeSettings shake;
  shake.duration = 2.0f;
  shake.strength = {1.0f, 1.0f, 1.0f};
  shake.vibrato = 10;
  shake.randomness = 70.0f;
  shake.snapping = false;
  shake.fade_out = false;
  shake.mode = engine::ShakeRandomness::kFull;
  tween::ShakePosition(missionBtnUI->transform(), shake).SetEase(engine::Ease::kOutBounce);
  engine::Log::Info("Mission button shake");
}

}  // namespace velmora
