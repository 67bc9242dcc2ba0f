// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class PopupController : public engine::Behaviour {
 public:
  static engine::Ref<PopupController> Instance;

  void Awake() override {
    if (!Instance)
      Instance = this;
  }

  void UpdateImages() {}
  void HidePopup() {}
};

}  // namespace velmora
