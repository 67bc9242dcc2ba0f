/*
 * Works out world position and scale by walking up the parents on each call; nothing is cached, so
 * a parent's change shows at the next read.
 */
#include "platform/engine/transform.hpp"

#include "platform/engine/game_object.hpp"

namespace engine {

Transform* Transform::parent() const {
  GameObject* parent_object = owner_.parent();
  return parent_object ? &parent_object->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  if (up == nullptr)
    return local_position();
  return up->position() + Vec3::Scale(up->lossy_scale(), local_position());
}

void Transform::set_position(Vec3 position) {
  const Transform* up = parent();
  if (up == nullptr) {
    set_local_position(position);
    return;
  }
  const Vec3 scale = up->lossy_scale();
  const Vec3 offset = position - up->position();
  // A zero parent scale has no inverse, so that axis gets local 0 instead of infinity or NaN. With
  // the parent at 10 and scale 2, world 16 becomes local 3.
  auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
  set_local_position(
      {divide(offset.x, scale.x), divide(offset.y, scale.y), divide(offset.z, scale.z)});
}

Vec3 Transform::lossy_scale() const {
  const Transform* up = parent();
  return up == nullptr ? local_scale_ : Vec3::Scale(up->lossy_scale(), local_scale_);
}

}  // namespace engine
