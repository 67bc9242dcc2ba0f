// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class MissionManager : public engine::InstanceBehaviour<MissionManager> {
 public:
  bool missionwin = false;
  bool missiondouble = false;
  bool missioncomplete = false;
  bool missionBlackjack = false;

  void missionInit() {}
  void mission() {}
  void missionWin() { missionwin = true; }
  void missionResultCheck() {}
  void missionRestart() {
    missionwin = false;
    missionBlackjack = false;
  }
  void missionbtn() {}
};

}  // namespace velmora
