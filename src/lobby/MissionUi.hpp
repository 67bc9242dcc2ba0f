// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class MissionUi : public engine::InstanceBehaviour<MissionUi> {
 public:
  engine::Ref<engine::Label> rewardText;
  int missionRewardsmoney = 0;
};

}  // namespace velmora
