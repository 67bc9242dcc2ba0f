// Position and scale of a game object in its parent's space. UI objects carry a `RectTransform`,
// whose local position follows from its anchors inside the parent's rectangle.
#pragma once

#include "platform/engine/math.hpp"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  virtual ~Transform() = default;

  GameObject& game_object() const { return owner_; }
  Transform* parent() const;

  virtual Vec3 local_position() const { return local_position_; }
  virtual void set_local_position(Vec3 position) { local_position_ = position; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 scale) { local_scale_ = scale; }
  // Rotation about the screen's axes in degrees (z turns in the plane; y flips a card).
  Vec3 local_euler_angles() const { return local_euler_angles_; }
  void set_local_euler_angles(Vec3 angles) { local_euler_angles_ = angles; }

  // World space: parents translate and scale their children (rotation is drawn, not inherited).
  Vec3 position() const;
  void set_position(Vec3 position);
  Vec3 lossy_scale() const;

  virtual bool is_rect() const { return false; }

 private:
  GameObject& owner_;
  Vec3 local_position_;
  Vec3 local_scale_ = Vec3::One();
  Vec3 local_euler_angles_;
};

}  // namespace engine
