// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class popupManager : public engine::Behaviour {
 public:
  static engine::Ref<popupManager> Instance;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }
};

}  // namespace velmora
