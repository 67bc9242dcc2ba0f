#include "lobby/missionTimer.hpp"

#include <string>

#include "lobby/Countdown.hpp"
#include "lobby/MissionManager.hpp"
#include "lobby/PlayerPrefsExtensions.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {

void missionTimer::timerCheck() {
  if (!PlayerPrefsExtensions::HasKey(engine().prefs(), keys::kMissionStartTime) &&
      _ismissionEnd == 1) {
    _ismissionEnd = 0;
  }
  missionStartTime = StoredOrNewStart(engine(), keys::kMissionStartTime, "mission period");
  RunCountdown(
      *this, missionStartTime, missionDuration,
      [this](const std::string& countdown) {
        if (text)
          text->set_text(countdown + " Left");
        if (textmini)
          textmini->set_text(countdown);
      },
      [this] { EndPeriod(); });
}

void missionTimer::ResetTimer() {
  PlayerPrefsExtensions::RemoveKey(engine().prefs(), keys::kMissionStartTime);
  engine::Log::Info("Mission period reset");
  timerCheck();
}

// The reset ladder reaches the store with the next hand's save or the next claim.
void missionTimer::EndPeriod() {
  engine::Log::Info("The mission period is over; the ladder starts again.");
  if (MissionManager::Instance.Check("MissionManager::Instance")) {
    MissionManager& ladder = *MissionManager::Instance;
    ladder.missionwin = false;
    ladder.missiondouble = false;
    ladder.missioncomplete = false;
    ladder.missionValue = 0;
    ladder.missionCount = 0;
    // The first rung's goal, not the one left from the rung the period ended on (the resting
    // rung's goal of 0 would complete the first rung after a single hand).
    ladder.missionGoalUpdate();
    ladder.mission();
  }
  ResetTimer();
}

void missionTimer::Update() {
  if (!engine().application().developer_mode() ||
      !engine().input().GetKeyDown(engine::Key::kSpace)) {
    return;
  }
  PlayerPrefsExtensions::RemoveKey(engine().prefs(), keys::kMissionStartTime);
  engine::Log::Info("Developer key: a new mission period starts now.");
  timerCheck();
}

}  // namespace velmora
