// Slides a stake label aside for a split and back for the next hand.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class betTextMove : public engine::Behaviour {
 public:
  void BetTextSplitMove(int id);
  void RestartBetTextMove(int id);
};

}  // namespace velmora
