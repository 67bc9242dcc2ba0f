/*
 * Checks the easing curves, which map progress from 0 to 1 onto eased progress. One test runs
 * through the enum for exact ends and clamping, and another samples each family at 99 points.
 * There the Out and InOut curves are tested against the In curve, so one reference value per
 * family is enough.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/tween/ease.hpp"

namespace engine {
namespace {

TEST(EaseTest, EveryCurveIsExactAtBothEndsAndClampsOutside) {
  // Relies on the enumerators being contiguous with these two as first and last; a curve added
  // beyond them would go untested.
  for (int i = static_cast<int>(Ease::kLinear); i <= static_cast<int>(Ease::kInOutBounce); ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    // Exact comparison, not a near one, so a finished tween lands on its target without rounding
    // error.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // NaN makes ordered comparisons false, so it can slip through a plain clamp; it has to end up
    // at 0.
    EXPECT_EQ(Evaluate(ease, NAN), 0.0f);
  }
}

// The sampled In curve separates these: overshoots dip below 0, bounces stay at or above 0 but
// fall back at times, and monotone curves do neither.
enum class Shape { kMonotone, kBounces, kOvershoots };

struct Family {
  std::string name;
  Ease in, out, in_out;
  float in_at_half;      // a reference value of the In curve
  bool in_out_composed;  // InOut is In and Out squeezed into halves (Elastic and Back differ)
  Shape shape;
};

TEST(EaseTest, FamiliesMatchReferenceValuesAndSymmetries) {
  // The references follow from the usual formulas: Quad is 0.5 squared, or 0.25, and Expo is 2 to
  // the power -5, or 0.03125.
  const std::vector<Family> families = {
      {"Sine", Ease::kInSine, Ease::kOutSine, Ease::kInOutSine, 0.29289322f, true,
       Shape::kMonotone},
      {"Quad", Ease::kInQuad, Ease::kOutQuad, Ease::kInOutQuad, 0.25f, true, Shape::kMonotone},
      {"Cubic", Ease::kInCubic, Ease::kOutCubic, Ease::kInOutCubic, 0.125f, true, Shape::kMonotone},
      {"Quart", Ease::kInQuart, Ease::kOutQuart, Ease::kInOutQuart, 0.0625f, true,
       Shape::kMonotone},
      {"Quint", Ease::kInQuint, Ease::kOutQuint, Ease::kInOutQuint, 0.03125f, true,
       Shape::kMonotone},
      {"Expo", Ease::kInExpo, Ease::kOutExpo, Ease::kInOutExpo, 0.03125f, true, Shape::kMonotone},
      {"Circ", Ease::kInCirc, Ease::kOutCirc, Ease::kInOutCirc, 0.13397460f, true,
       Shape::kMonotone},
      {"Elastic", Ease::kInElastic, Ease::kOutElastic, Ease::kInOutElastic, -0.015625f, false,
       Shape::kOvershoots},
      {"Back", Ease::kInBack, Ease::kOutBack, Ease::kInOutBack, -0.0876975f, false,
       Shape::kOvershoots},
      {"Bounce", Ease::kInBounce, Ease::kOutBounce, Ease::kInOutBounce, 0.234375f, true,
       Shape::kBounces},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    EXPECT_NEAR(Evaluate(f.in, 0.5f), f.in_at_half, 1e-5f);
    EXPECT_NEAR(Evaluate(f.in_out, 0.5f), 0.5f, 1e-5f);
    float low = 0.0f;
    float high = 0.0f;
    bool monotone = true;
    float previous = 0.0f;
    for (int step = 1; step < 100; ++step) {
      const float t = static_cast<float>(step) / 100.0f;
      const float in = Evaluate(f.in, t);
      // Out is In turned by half a turn. For Quad at 0.25 that is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << t;
      EXPECT_NEAR(Evaluate(f.in_out, t) + Evaluate(f.in_out, 1.0f - t), 1.0f, 1e-5f) << t;
      if (f.in_out_composed && t < 0.5f) {
        // The first half of InOut is In at double speed and half height: Quad at 0.25 gives 0.25 /
        // 2 = 0.125. The symmetry check above covers the second half.
        EXPECT_NEAR(Evaluate(f.in_out, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f) << t;
      }
      low = std::min(low, in);
      // The peak is taken from Out, because the mirror rule turns In's dip below 0 into a rise
      // above 1 there.
      high = std::max(high, Evaluate(f.out, t));
      monotone = monotone && in >= previous;
      previous = in;
    }
    EXPECT_EQ(low < 0.0f, f.shape == Shape::kOvershoots);
    EXPECT_EQ(high > 1.0f, f.shape == Shape::kOvershoots);
    EXPECT_EQ(monotone, f.shape == Shape::kMonotone);
  }
}

TEST(EaseTest, LinearIsIdentityAndDefaultIsOutQuad) {
  // 0.375 is exact in binary, so equality is fair here.
  EXPECT_EQ(Evaluate(Ease::kLinear, 0.375f), 0.375f);
  EXPECT_EQ(kDefaultEase, Ease::kOutQuad);
}

}  // namespace
}  // namespace engine
