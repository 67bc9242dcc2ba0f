// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class MissionManager : public engine::Behaviour {
 public:
  static engine::Ref<MissionManager> Instance;

  bool missionwin = false;
  bool missiondouble = false;
  bool missioncomplete = false;
  bool missionBlackjack = false;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }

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
