// A control that slides off the bottom of the screen and back.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class button : public engine::Behaviour {
 public:
  static engine::Ref<button> Instance;

  engine::Vec2 newPos;

  void Awake() override;
  void Start() override;
  void ButtonMoveDown();
  void ButtonMoveUp();
};

}  // namespace velmora
