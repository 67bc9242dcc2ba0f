/*
 * Records the subject's local position, rotation and scale on waking and writes them back on
 * reset. Being local, they keep the subject's place relative to its parent.
 */
#include "collection/chest_kit/AnimateAToBUi.hpp"

namespace chest_kit {

void AnimateAToBUi::Awake() {
  if (!subject)
    return;
  engine::Transform& transform = subject->transform();
  start_position_ = transform.local_position();
  start_rotation_ = transform.local_euler_angles();
  start_scale_ = transform.local_scale();
}

void AnimateAToBUi::ResetAnimation() {
  if (!subject.Check("AnimateAToBUi.subject"))
    return;
  // Routines stop first, so none of this behaviour's own goes on after the reset.
  StopAllRoutines();
  engine::Transform& transform = subject->transform();
  transform.set_local_position(start_position_);
  transform.set_local_euler_angles(start_rotation_);
  transform.set_local_scale(start_scale_);
}

}  // namespace chest_kit
