// The mission ladder: eleven paid rungs that ask for a number of hands of a kind at a minimum
// stake, and a twelfth resting rung until the next 24-hour period. The table reports each hand;
// the ladder counts the hands that qualify, marks the rung complete at its goal, shows the
// popup's texts and button states, and opens the popup. The claim itself is MissionUi's.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class MissionManager : public engine::InstanceBehaviour<MissionManager> {
 public:
  // Rungs 0..10 pay; rung 11 rests until the period ends.
  static constexpr int kRestingRung = 11;

  engine::Ref<engine::GameObject> missionUi;
  engine::Ref<engine::Label> missionBtnText;
  engine::Ref<engine::Label> missionText;
  // [0] shown while the rung runs, [1] the claim button while it is complete.
  std::vector<engine::Ref<engine::GameObject>> MissionButton;
  int missionValue = 0;
  int missionCount = 0;
  bool missionwin = false;
  bool missiondouble = false;
  bool missioncomplete = false;
  int missionGoal = 0;
  engine::Ref<engine::GameObject> missionBtnUI;
  bool missionBlackjack = false;
  engine::Ref<engine::Label> Title;
  engine::Ref<engine::Label> sub;  // a scene reference, never read
  engine::Ref<engine::Label> count;
  engine::Ref<engine::Label> rewardValue;
  engine::Ref<engine::Label> missioncountui;
  int reward1money = 0;
  int reward2money = 0;
  int reward3money = 0;
  int reward4money = 0;
  int reward5money = 0;
  int reward6money = 0;
  int reward7money = 0;
  int reward8money = 0;
  int reward9money = 0;
  int reward10money = 0;
  int reward11money = 0;
  int reward12money = 0;
  int reward13money = 0;

  void Start() override { missionInit(); }

  void missionInit();
  void missionGoalUpdate();
  void mission();
  void missionWin();
  void missionResultCheck();
  void missionRestart();
  void missionbtn();
  void OpenMissionbtn(int id);
  void MissionCompleteAnimation();

  // The chips rung `rung` pays (0 outside the paid rungs 0..10).
  int RungReward(int rung) const;
  static bool IsPaidRung(int rung) { return rung >= 0 && rung < kRestingRung; }

 private:
  bool HandQualifies(int rung, int stake) const;
  void Complete(int rung);
};

}  // namespace velmora
