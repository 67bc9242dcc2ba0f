// Shakes: the value is pushed through a row of random offsets and back to where it started.
//
// The offsets are waypoints at equal steps of the duration: rest, the shakes, rest. Each shake
// heads back roughly the way the previous one came, turned by up to `randomness` degrees (see
// ShakeRandomness), at full strength on each axis; with fade_out the whole path is scaled down
// linearly to nothing at the end. Directions are drawn from the effects stream when the shake
// starts, so game draws stay the same with or without effects.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_parts.hpp"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The anchored position seen as a Vec3 (z unused), so every shake works on one value type.
struct AnchoredPoint {
  using Value = Vec3;
  RectTransform* transform;
  Vec3 Get() const {
    return {transform->anchored_position.x, transform->anchored_position.y, 0.0f};
  }
  void Set(Vec3 value) const { transform->anchored_position = {value.x, value.y}; }
};

ShakeSettings Checked(ShakeSettings settings) {
  if (settings.vibrato < 0) {
    Log::Warning("A shake vibrato of " + std::to_string(settings.vibrato) +
                 " is negative; shaking once.");
    settings.vibrato = 0;
  }
  if (!(settings.randomness >= 0.0f && settings.randomness <= 180.0f)) {
    Log::Warning("A shake randomness of " + std::to_string(settings.randomness) +
                 " degrees is outside 0..180; clamped.");
    settings.randomness =
        std::isnan(settings.randomness) ? 0.0f : std::clamp(settings.randomness, 0.0f, 180.0f);
  }
  return settings;
}

// The next direction, in degrees, for shake `index` (> 0).
float NextAngle(Random& random, const ShakeSettings& settings, float previous, float first,
                int index) {
  const float turn = random.Range(-settings.randomness, settings.randomness);
  if (settings.mode == ShakeRandomness::kHarmonic) {
    return first + 180.0f * static_cast<float>(index % 2) + turn;
  }
  return previous + 180.0f + turn;
}

std::vector<Vec3> ShakePoints(Random& random, const ShakeSettings& settings, int64_t duration_us) {
  const double seconds = static_cast<double>(duration_us) * 1e-6;
  const int count = static_cast<int>(
      std::max<long long>(1, std::llround(static_cast<double>(settings.vibrato) * seconds)));
  const bool depth = settings.strength.z != 0.0f;
  std::vector<Vec3> points(static_cast<size_t>(count));
  const float first = random.Range(0.0f, 360.0f);
  const float first_depth = depth ? random.Range(0.0f, 360.0f) : 0.0f;
  float angle = first;
  float depth_angle = first_depth;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      angle = NextAngle(random, settings, angle, first, i);
      if (depth)
        depth_angle = NextAngle(random, settings, depth_angle, first_depth, i);
    }
    points[static_cast<size_t>(i)] = {
        settings.strength.x * std::cos(angle * kDegreesToRadians),
        settings.strength.y * std::sin(angle * kDegreesToRadians),
        depth ? settings.strength.z * std::cos(depth_angle * kDegreesToRadians) : 0.0f};
  }
  return points;
}

template <class Property>
class ShakeTween final : public Tween {
 public:
  ShakeTween(Ref<Object> target, const ShakeSettings& settings, Property property)
      : Tween(std::move(target), TweenMicros(settings.duration, "A shake duration")),
        settings_(Checked(settings)),
        property_(property) {
    // Progress runs evenly through the shakes unless the caller asks for an ease.
    ease_ = Ease::kLinear;
  }

 protected:
  void Begin() override {
    start_ = property_.Get();
    if (engine() != nullptr)
      points_ = ShakePoints(engine()->effects_random(), settings_, duration_us_);
  }

  void Apply(float eased) override {
    const float progress = std::clamp(eased, 0.0f, 1.0f);
    if (progress >= 1.0f || points_.empty()) {
      property_.Set(start_);  // exactly where it began
      return;
    }
    property_.Set(start_ + Offset(progress));
  }

 private:
  Vec3 Offset(float progress) const {
    // Waypoint 0 and waypoint count + 1 are the rest position.
    const int count = static_cast<int>(points_.size());
    const float position = progress * static_cast<float>(count + 1);
    const int segment = std::min(static_cast<int>(position), count);
    const float within = position - static_cast<float>(segment);
    const Vec3 from = segment == 0 ? Vec3{} : points_[static_cast<size_t>(segment - 1)];
    const Vec3 to = segment == count ? Vec3{} : points_[static_cast<size_t>(segment)];
    Vec3 offset = Mix(from, to, within);
    if (settings_.fade_out)
      offset = offset * (1.0f - progress);
    if (settings_.snapping)
      offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
  }

  ShakeSettings settings_;
  Property property_;
  Vec3 start_;
  std::vector<Vec3> points_;
};

template <class Property>
Tween& MakeShake(Object* target, const ShakeSettings& settings, Property property) {
  return TweenManager::AddToCurrent(
      std::make_unique<ShakeTween<Property>>(Ref<Object>(target), settings, property));
}

}  // namespace

namespace tween {

Tween& ShakePosition(Transform& transform, const ShakeSettings& settings) {
  return MakeShake(&transform.game_object(), settings, LocalPosition{&transform});
}

Tween& ShakeAnchorPos(RectTransform& transform, const ShakeSettings& settings) {
  return MakeShake(&transform.game_object(), settings, AnchoredPoint{&transform});
}

Tween& ShakeScale(Transform& transform, const ShakeSettings& settings) {
  return MakeShake(&transform.game_object(), settings, LocalScale{&transform});
}

}  // namespace tween
}  // namespace engine
