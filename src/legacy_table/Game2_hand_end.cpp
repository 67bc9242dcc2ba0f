// Game2: the hand end (missions, progress, the level check, the cards sent away, the hand's
// fields reset, the reshuffle check and the next hand), the reshuffle, the level bands and the
// mission labels.
#include <string>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "legacy_table/LegacyDeck.hpp"
#include "legacy_table/LegacyLevelBand.hpp"
#include "legacy_table/LegacyMission.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "services/Constants.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableStore.hpp"
#include "table/betTextMove.hpp"

namespace velmora {
namespace {

constexpr engine::Vec2 kDiscardPosition{-6.0f, 7.5f};

void Discard(const std::vector<engine::Ref<Card2>>& hand) {
  for (const engine::Ref<Card2>& card : hand) {
    if (!card)
      continue;
    card->CardDeletePos = kDiscardPosition;
    card->RestartCardMove();
  }
}

}  // namespace

engine::Routine Game2::RestartGame() {
  // One hand end per hand, and from here on Back refunds nothing.
  if (hand_ended_) {
    engine::Log::Warning("Game2: this hand has already ended; a second end is ignored.");
    co_return;
  }
  hand_ended_ = true;
  SettleHand();
  co_await engine::Wait(2.0f);

  // Missions.
  if (const LegacyMission* current = FindLegacyMission(missionValue);
      current != nullptr && current->Counts(bet, missionwin, missiondouble)) {
    missionCount = SaturatingAdd(missionCount, 1);
    mission();
    if (missionCount >= missionGoal) {
      engine::Log::Info("Mission " + std::to_string(missionValue) + " complete: " +
                        std::to_string(missionCount) + "/" + std::to_string(missionGoal));
      missioncomplete = true;
      mission();
      OpenMissionbtn(1);
    }
  }

  // Progress.
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kLegacyMission, missionCount);
  prefs.SetInt(keys::kLegacyMissionLevel, missionValue);
  prefs.SetInt(keys::kGamePlayed, SaturatingAdd(ReadStoredInt(prefs, keys::kGamePlayed, 0), 1));
  prefs.SetInt(keys::kMoney, myMoney);
  xp = SaturatingAdd(xp, bet);
  LevelCheck();
  prefs.Save();

  // The cards fly off the table.
  SetActive(myScoreBoard, false);
  SetActive(computerScoreBoard, false);
  Discard(myCards);
  Discard(myCards2);
  Discard(computerCards);

  // No ad here: the counter only starts again.
  if (prefs.GetInt(keys::kGamePlayed, 0) >= Constants::SHOW_INTERSTITIAL_AT) {
    prefs.SetInt(keys::kGamePlayed, 0);
    prefs.Save();
  }

  for (int child = 0; child < 4; ++child)
    SetBannerGraphic(child, false);
  myCards.clear();
  computerCards.clear();
  myCards2.clear();
  if (betSprite)
    betSprite->set_sprite(nullptr);

  MoveBoard(myscoreboard, {69.0f, 65.0f}, 0.5f);
  myscoreboard2 = myScoreBoard2 ? myScoreBoard2->rect_transform() : nullptr;
  MoveBoard(myscoreboard2, {69.0f, 0.0f}, 0.5f);
  CheckChips();
  myscoreboard = myScoreBoard ? myScoreBoard->rect_transform() : nullptr;
  // Started last, so this one is where the board ends.
  MoveBoard(myscoreboard, {89.0f, 70.0f}, 0.5f);

  // The hand's fields.
  missionwin = false;
  SetActive(myScoreBoard, false);
  if (betText) {
    if (auto* mover = betText->game_object().GetComponent<betTextMove>())
      mover->RestartBetTextMove(0);
  }
  myA = myA2 = computerA = false;
  insure = false;
  missiondouble = false;
  sortingOrder = 0;
  bet = bet2 = insurebet = WinMoney = 0;
  Split = 0;
  for (const engine::Ref<engine::Label>* label :
       {&ResultText, &ResultText1, &ResultText2, &BustText, &BustText1, &BustText2}) {
    SetText(*label, "");
  }
  SetText(betText, FormatMoney(0, ZeroText::kEmpty));
  SetText(betText2, FormatMoney(0, ZeroText::kEmpty));
  isLastBtnClickable = true;
  SetActive(myScoreBoard2, false);

  ShufflingCheck();
  status = Status::Bet;
  if (insurebetSprite)
    insurebetSprite->set_sprite(nullptr);

  // The next hand: the last stake again when the balance covers it, dealt at once in auto mode.
  const int32_t last = ReadStoredInt(prefs, keys::kLastBet, bet);
  const bool automatic = AutoBet;
  if (automatic && myMoney >= last) {
    if (panels.size() > 1)
      SetActive(panels[1], false);
    co_await engine::Wait(isshuffling ? 2.5f : 1.3f);
    LastBetBtn();
    DealBtn();
    // A stored stake that cannot be placed (never one the table wrote) must not leave the
    // player without a panel.
    if (status == Status::Bet) {
      OpenPanels(0);
      ClearBetBtn();
    }
  } else {
    co_await engine::Wait(1.3f);
    if (!automatic && myMoney >= last) {
      LastBetBtn();
      OpenPanels(0);
    } else {
      OpenPanels(0);
      ClearBetBtn();
    }
  }
}

// --- the reshuffle

void Game2::ShufflingCheck() {
  const int threshold = engine().random().Range(9, 15);
  if (static_cast<int>(CardDeck.size()) < threshold) {
    isshuffling = true;
    StartRoutine(Shuffling());
  }
}

engine::Routine Game2::Shuffling() {
  co_await engine::Wait(1.0f);
  SetText(shufflingText, "Shuffling...");
  CardDeck = LegacyFreshDeck();
  co_await engine::Wait(2.0f);
  SetText(shufflingText, "");
  isshuffling = false;
}

// --- the level bands

void Game2::LevelCheck() {
  level2xp = kLegacyLevel2Xp;
  level3xp = kLegacyLevel3Xp;
  level4xp = kLegacyLevel4Xp;
  level5xp = kLegacyLevel5Xp;
  if (const std::optional<LegacyLevelBand> band = FindLegacyLevelBand(xp)) {
    Level = band->level;
    SetText(xpText, std::to_string(xp) + "/" + std::to_string(band->target));
    if (band->rewarded && rewardLevel != band->level) {
      // Stored with the next write of "money".
      myMoney = SaturatingAdd(myMoney, kLegacyLevelReward);
      rewardLevel = band->level;
    }
  }
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kLevel, Level);
  prefs.SetInt(keys::kXp, xp);
  SetText(levelText, "Lv" + std::to_string(Level));
}

// --- missions

void Game2::missionGoalUpdate() {
  if (const LegacyMission* current = FindLegacyMission(missionValue))
    missionGoal = current->goal;
}

void Game2::mission() {
  const LegacyMission* current = FindLegacyMission(missionValue);
  if (current == nullptr)
    return;
  const std::string progress = std::to_string(missionCount) + "/" + std::to_string(missionGoal);
  SetText(missionBtnText, missioncomplete ? current->complete_label : "Mission\n" + progress);
  SetText(missionText, current->text_prefix + progress);
}

void Game2::missionbtn() {
  SetActive(missionUi, true);
  mission();
  OpenMissionbtn(missioncomplete ? 1 : 0);
}

void Game2::OpenMissionbtn(int id) {
  for (size_t i = 0; i < MissionButton.size(); ++i) {
    const bool shown = static_cast<int>(i) == id;
    SetActive(MissionButton[i], shown);
    if (shown)
      engine::Log::Info("Mission button " + std::to_string(id) + " shown");
  }
}

}  // namespace velmora
