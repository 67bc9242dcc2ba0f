// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class PopupController : public engine::InstanceBehaviour<PopupController> {
 public:
  void UpdateImages() {}
  void HidePopup() {}
};

}  // namespace velmora
