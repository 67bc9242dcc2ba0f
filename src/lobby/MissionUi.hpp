// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class MissionUi : public engine::Behaviour {
 public:
  static engine::Ref<MissionUi> Instance;

  engine::Ref<engine::Label> rewardText;
  int missionRewardsmoney = 0;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }
};

}  // namespace velmora
