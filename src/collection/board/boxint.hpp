// The chest the box opening show opens, handed over from the prototype board.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class boxint : public engine::Behaviour {
 public:
  static constexpr int kShowBuildIndex = 1;

  int boxValue = 0;

  // To the box opening show, with chest 1.
  void BoxScene();
};

}  // namespace velmora
