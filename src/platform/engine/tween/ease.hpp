// The standard easing curves. A tween with no ease set uses OutQuad.
#pragma once

namespace engine {

enum class Ease {
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBack,
  kOutBack,
  kInOutBack,
  kInBounce,
  kOutBounce,
  kInOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::kOutQuad;

// Maps progress t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 exactly for every curve.
// Progress outside [0, 1] (or NaN) is clamped first. Elastic and Back overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
