/*
 * Turns linear progress into eased progress without keeping any state. Evaluate settles both ends
 * first, so the formulas in its switch only see values strictly between 0 and 1. The power and
 * bounce families share helpers: an Out curve is the In curve run backwards and flipped, and an
 * InOut curve squeezes one of each into half the time and half the height, meeting at 0.5.
 */
#include "platform/engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// Each half of InOutBack is drawn at half height, so it needs a stronger pull to swing as far:
// both constants give an overshoot of about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four pieces of one parabola, each shifted so that neighbours meet at height 1; the added
// constants are the low points between bounces. For t = 0.5 the second piece applies: t becomes
// about -0.045, and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float kN = 7.5625f;
  constexpr float kD = 2.75f;
  if (t < 1.0f / kD)
    return kN * t * t;
  if (t < 2.0f / kD) {
    t -= 1.5f / kD;
    return kN * t * t + 0.75f;
  }
  if (t < 2.5f / kD) {
    t -= 2.25f / kD;
    return kN * t * t + 0.9375f;
  }
  t -= 2.625f / kD;
  return kN * t * t + 0.984375f;
}

// t^n for the polynomial families, and their mirrored and two-sided forms.
float InPower(float t, int n) {
  // Already holds one factor, so the loop adds n - 1 more; n must be at least 1.
  float result = t;
  for (int i = 1; i < n; ++i)
    result *= t;
  return result;
}
float OutPower(float t, int n) {
  return 1.0f - InPower(1.0f - t, n);
}
float InOutPower(float t, int n) {
  // With n = 2, t = 0.75 takes the second half: 1 - 0.5 * 0.5 / 2 = 0.875.
  return t < 0.5f ? InPower(2.0f * t, n) / 2.0f : 1.0f - InPower(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve; this also catches NaN.
  if (!(t > 0.0f))
    return 0.0f;
  if (t >= 1.0f)
    return 1.0f;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::kOutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::kInOutSine:
      return (1.0f - std::cos(kPi * t)) / 2.0f;
    case Ease::kInQuad:
      return InPower(t, 2);
    case Ease::kOutQuad:
      return OutPower(t, 2);
    case Ease::kInOutQuad:
      return InOutPower(t, 2);
    case Ease::kInCubic:
      return InPower(t, 3);
    case Ease::kOutCubic:
      return OutPower(t, 3);
    case Ease::kInOutCubic:
      return InOutPower(t, 3);
    case Ease::kInQuart:
      return InPower(t, 4);
    case Ease::kOutQuart:
      return OutPower(t, 4);
    case Ease::kInOutQuart:
      return InOutPower(t, 4);
    case Ease::kInQuint:
      return InPower(t, 5);
    case Ease::kOutQuint:
      return OutPower(t, 5);
    case Ease::kInOutQuint:
      return InOutPower(t, 5);
    case Ease::kInExpo:
      // At t = 0 this would give 2^-10, about 0.001, which is why the ends are handled before the
      // switch.
      return std::exp2(10.0f * t - 10.0f);
    case Ease::kOutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::kInOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
    case Ease::kInCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::kOutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::kInOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    case Ease::kInElastic:
      // The phase shift brings the sine to -1 at t = 1, so the growing wave arrives at exactly 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::kOutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::kInOutElastic: {
      const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f
                      : std::exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
    }
    case Ease::kInBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::kOutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::kInOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f)
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::kInBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // An ease value outside the enum (a bad cast) falls back to the default curve.
  return Evaluate(kDefaultEase, t);
}

}  // namespace engine
