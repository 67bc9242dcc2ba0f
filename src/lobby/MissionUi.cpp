/*
 * Carries a claim from the tap to the next hand. Claimbtn has PayRung add the reward to the
 * table's balance and move the ladder on, then starts four timed steps. The popup begins to shrink
 * after 0.1 s, the ladder is refreshed at 0.2 s, and at 3 s the chips effect and the reward line
 * go and the table is told to continue. The ladder's state stays in MissionManager and the balance
 * in Game, both reached through their shared instances.
 */
#include "lobby/MissionUi.hpp"

#include <string>

#include "lobby/MissionManager.hpp"
#include "lobby/missionTimer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "shared/chip_amount.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {
namespace {

namespace tween = engine::tween;

// The claims of these rungs count the balance label up; the others show the new balance at
// once.
bool CountsUp(int rung) {
  // Of the paid rungs, 0 to 4 and 8 count up, while 5, 6, 7, 9 and 10 do not.
  return rung <= 4 || rung == 8;
}

void CheckTimer() {
  if (missionTimer::Instance.Check("missionTimer::Instance"))
    missionTimer::Instance->timerCheck();
}

}  // namespace

void MissionUi::Start() {
  if (MissionUiPopup.Check("MissionUi: MissionUiPopup"))
    MissionUiPopup->SetSiblingIndex(kPopupSiblingIndex);
}

void MissionUi::Open() {
  tween::MoveX(transform(), 0.0f, 1.0f);
  CheckTimer();
}

void MissionUi::Close() {
  if (MissionManager::Instance && MissionManager::Instance->missionValue == 0)
    CheckTimer();
  StartRoutine(ClosePopup());
}

void MissionUi::Claimbtn() {
  // The handle is set at the end of this method, so a tap that stops at the missing table or
  // ladder below does not block a later one.
  if (IsRunning(back_to_table_)) {
    engine::Log::Info("The mission reward is already being paid.");
    return;
  }
  Game* table = Game::Instance.get();
  if (table == nullptr || !MissionManager::Instance) {
    engine::Log::Warning("MissionUi: no table or ladder to claim on; nothing paid.");
    return;
  }
  if (table->StartinfoUI)
    table->StartinfoUI->SetActive(false);
  PlayTableSound("claim");
  if (PayRung()) {
    if (rewardText) {
      rewardText->set_text("+" + std::to_string(missionRewardsmoney) + " Chips\n+" +
                           std::to_string(missionRewardsxp) + " XP");
    }
    MissionManager::Instance->missionRestart();
  }
  StartRoutine(HideParticleChips());
  StartRoutine(ClosePopup());
  StartRoutine(RefreshRung());
  back_to_table_ = StartRoutine(BackToTable());
}

// Only an open claim pays: after a period reset cleared it, the popup still closes and the
// table goes on, but no rung is skipped.
bool MissionUi::PayRung() {
  // Both instances are dereferenced untested; Claimbtn has checked them just before the call.
  MissionManager& ladder = *MissionManager::Instance;
  Game& table = *Game::Instance;
  const int rung = ladder.missionValue;
  if (!ladder.missioncomplete || !MissionManager::IsPaidRung(rung)) {
    engine::Log::Info("No mission reward to claim.");
    return false;
  }
  // The reward and CountsUp both go by `rung`, copied before the ladder moves, so they judge the
  // rung being claimed. Claiming rung 10 leaves the ladder on 11, which IsPaidRung refuses.
  const int reward = ladder.RungReward(rung);
  missionRewardsmoney = reward;
  table.myMoney = SaturatingAdd(table.myMoney, reward);
  ladder.missionValue = rung + 1;
  ladder.missionCount = 0;
  ladder.missioncomplete = false;
  if (CountsUp(rung)) {
    table.missionCountupmoney();
  } else {
    table.UpdateMoneyText();
  }
  ladder.missionGoal = 0;
  return true;
}

engine::Routine MissionUi::HideParticleChips() {
  co_await engine::Wait(3.0f);
  if (ParticleChips)
    ParticleChips->SetActive(false);
}

engine::Routine MissionUi::ClosePopup() {
  co_await engine::Wait(0.1f);
  if (!MissionUiPopup.Check("MissionUi: MissionUiPopup"))
    co_return;
  // The callback holds its own reference instead of `this`, and tests it again because the popup
  // may be gone when the 0.2 s tween ends.
  engine::Ref<engine::GameObject> popup = MissionUiPopup;
  tween::Scale(popup->transform(), 0.0f, 0.2f)
      .SetEase(engine::Ease::kInOutExpo)
      .OnComplete([popup] {
        if (popup)
          popup->SetActive(false);
      });
}

engine::Routine MissionUi::RefreshRung() {
  co_await engine::Wait(0.2f);
  if (MissionManager::Instance) {
    MissionManager::Instance->missionGoalUpdate();
    MissionManager::Instance->mission();
  }
}

engine::Routine MissionUi::BackToTable() {
  co_await engine::Wait(3.0f);
  if (rewardText)
    rewardText->set_text("");
  if (Game::Instance.Check("Game::Instance"))
    Game::Instance->RestartCheck();
}

}  // namespace velmora
