// Fits its screen region to the display's safe area as soon as it is created.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class SafeArea : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace velmora
