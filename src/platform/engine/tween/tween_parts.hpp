// The building blocks of the tween kinds: how values blend, how each property is read and
// written, and the one tween template that drives a property from its start to an end.
// Internal to the tween folder.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/math.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_manager.hpp"

namespace engine {

// Seconds given by a caller, as microseconds; negative or non-finite input logs and gives 0.
int64_t TweenMicros(float seconds, const char* what);

// Blends written so that t = 0 gives exactly `a` and t = 1 exactly `b`.
inline float Mix(float a, float b, float t) {
  return a * (1.0f - t) + b * t;
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// Rounds the step, not the sum, so the ends are exact and a monotone ease gives monotone values.
inline int Mix(int a, int b, float t) {
  const int64_t span = static_cast<int64_t>(b) - static_cast<int64_t>(a);
  const double step = std::round(static_cast<double>(span) * static_cast<double>(t));
  const double value = static_cast<double>(a) + step;
  return static_cast<int>(
      std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Properties: a cheap handle that reads and writes one value. The tween checks its target is
// alive before every use, so the raw pointers here never outlive what they point at.
struct WorldPosition {
  using Value = Vec3;
  Transform* transform;
  Vec3 Get() const { return transform->position(); }
  void Set(Vec3 value) const { transform->set_position(value); }
};

struct LocalPosition {
  using Value = Vec3;
  Transform* transform;
  Vec3 Get() const { return transform->local_position(); }
  void Set(Vec3 value) const { transform->set_local_position(value); }
};

// One axis (0 = x, 1 = y) of the world or local position; the other axes are left as they are
// each frame, so an x and a y tween can run together.
template <bool kWorld>
struct PositionAxis {
  using Value = float;
  Transform* transform;
  int axis;
  Vec3 Read() const { return kWorld ? transform->position() : transform->local_position(); }
  float Get() const { return axis == 0 ? Read().x : Read().y; }
  void Set(float value) const {
    Vec3 position = Read();
    (axis == 0 ? position.x : position.y) = value;
    if (kWorld) {
      transform->set_position(position);
    } else {
      transform->set_local_position(position);
    }
  }
};

struct AnchoredPosition {
  using Value = Vec2;
  RectTransform* transform;
  Vec2 Get() const { return transform->anchored_position; }
  void Set(Vec2 value) const { transform->anchored_position = value; }
};

struct LocalScale {
  using Value = Vec3;
  Transform* transform;
  Vec3 Get() const { return transform->local_scale(); }
  void Set(Vec3 value) const { transform->set_local_scale(value); }
};

struct LocalEuler {
  using Value = Vec3;
  Transform* transform;
  Vec3 Get() const { return transform->local_euler_angles(); }
  void Set(Vec3 value) const { transform->set_local_euler_angles(value); }
};

// Anything with color() and set_color(): UI graphics and sprite renderers.
template <class Colored>
struct ColorOf {
  using Value = Color;
  Colored* colored;
  Color Get() const { return colored->color(); }
  void Set(Color value) const { colored->set_color(value); }
};

template <class Colored>
struct AlphaOf {
  using Value = float;
  Colored* colored;
  float Get() const { return colored->color().a; }
  void Set(float value) const {
    Color color = colored->color();
    color.a = value;
    colored->set_color(color);
  }
};

template <class T>
struct Accessors {
  using Value = T;
  std::function<T()> getter;
  std::function<void(T)> setter;
  T Get() const { return getter ? getter() : T{}; }
  void Set(T value) const {
    if (setter)
      setter(value);
  }
};

// Drives a property from the value it has at the start to `end`.
template <class Property>
class PropertyTween final : public Tween {
 public:
  using Value = typename Property::Value;
  PropertyTween(Ref<Object> target, int64_t duration_us, Property property, Value end)
      : Tween(std::move(target), duration_us), property_(std::move(property)), end_(end) {}

 protected:
  void Begin() override { start_ = property_.Get(); }
  void Apply(float eased) override { property_.Set(Mix(start_, end_, eased)); }

 private:
  Property property_;
  Value start_{};
  Value end_;
};

template <class Property>
Tween& MakePropertyTween(Object* target, float duration, Property property,
                         typename Property::Value end) {
  return TweenManager::AddToCurrent(std::make_unique<PropertyTween<Property>>(
      Ref<Object>(target), TweenMicros(duration, "A tween duration"), std::move(property), end));
}

}  // namespace engine
