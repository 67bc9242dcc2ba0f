// A control that slides off the bottom of the screen and back.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class button : public engine::InstanceBehaviour<button> {
 public:
  engine::Vec2 newPos;

  void Start() override;
  void ButtonMoveDown();
  void ButtonMoveUp();
};

}  // namespace velmora
