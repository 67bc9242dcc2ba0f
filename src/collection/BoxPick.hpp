// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class BoxPick : public engine::Behaviour {
 public:
  static engine::Ref<BoxPick> Instance;

  int Boxnumber = 0;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }
};

}  // namespace velmora
