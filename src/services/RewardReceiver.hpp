// Hands the ad manager's paid event on to its kept reward callback, once a frame.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class RewardReceiver : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace velmora
