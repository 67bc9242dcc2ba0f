// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class missionTimer : public engine::InstanceBehaviour<missionTimer> {
 public:
  void timerCheck() {}
};

}  // namespace velmora
