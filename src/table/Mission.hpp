// The mission panel's button: shows the mission popup.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class Mission : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> MissionUi;

  void missionbtn() {
    if (MissionUi.Check("Mission: MissionUi"))
      MissionUi->SetActive(true);
  }
};

}  // namespace velmora
