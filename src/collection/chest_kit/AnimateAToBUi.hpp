// Moves a UI subject between two points; the show only ever puts it back on its start point.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace chest_kit {

class AnimateAToBUi : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> subject;

  // Takes the start point: the subject's place, rotation and scale as the scene set them.
  void Awake() override;
  // The subject back on its start point, its animation stopped.
  void ResetAnimation();

 private:
  engine::Vec3 start_position_;
  engine::Vec3 start_rotation_;
  engine::Vec3 start_scale_ = engine::Vec3::One();
};

}  // namespace chest_kit
