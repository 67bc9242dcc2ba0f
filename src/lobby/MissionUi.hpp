// The mission popup's controller: the claim of a complete rung (paid into the table balance, the
// ladder moved on), the reward line, the popup's slide-in and close. Its timed steps outlive the
// popup, so it sits on an object of its own that stays active.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class MissionUi : public engine::InstanceBehaviour<MissionUi> {
 public:
  // Where the popup goes among its siblings, which sets what it is drawn over.
  static constexpr int kPopupSiblingIndex = 30;

  engine::Ref<engine::GameObject> MissionUiPopup;
  engine::Ref<engine::GameObject> ParticleChips;
  engine::Ref<engine::Label> rewardText;
  int missionRewardsmoney = 0;
  int missionRewardsxp = 0;  // shown in the reward line only; no experience is granted

  void Start() override;

  void Open();
  void Close();
  void Claimbtn();

 private:
  // Pays the rung's reward when the claim is open; false when there is nothing to pay.
  bool PayRung();
  engine::Routine HideParticleChips();
  engine::Routine ClosePopup();
  engine::Routine RefreshRung();
  engine::Routine BackToTable();

  // The running claim's last step; a tap while it runs is the same claim again.
  engine::RoutineHandle back_to_table_;
};

}  // namespace velmora
