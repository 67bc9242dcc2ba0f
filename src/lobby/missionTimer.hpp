// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class missionTimer : public engine::Behaviour {
 public:
  static engine::Ref<missionTimer> Instance;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }

  void timerCheck() {}
};

}  // namespace velmora
