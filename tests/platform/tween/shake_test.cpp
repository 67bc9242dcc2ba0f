/*
 * Shakes position, anchored position and scale in throwaway engines and checks the recorded
 * motion. A test fills a ShakeSettings, passes it to Shake, and judges only the returned ShakeRun:
 * the offset after each frame, the final value, and numbers drawn afterwards from the two random
 * streams. Each run builds its own seeded Harness, so runs share no state and can be compared with
 * one another. Small helpers reduce the offsets to lengths, angles and side changes in the x-y
 * plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Picks both the tween to start and the property to read back, so the two switches in Shake must
// stay in step.
enum class Kind { kPosition, kAnchorPos, kScale };

// Holds plain copies, which stay usable after the harness inside Shake is gone.
struct ShakeRun {
  Vec3 start;
  std::vector<Vec3> offsets;  // after each frame, from the start value
  Vec3 end;
  std::vector<int> game_draws;
  float effects_draw = 0.0f;
};

// Shakes one fresh object for `frames` frames in a fresh engine seeded with `seed`, then draws
// from both random streams. Without settings, nothing shakes.
ShakeRun Shake(uint64_t seed, const ShakeSettings* settings, Kind kind = Kind::kPosition,
               int frames = 70) {
  Harness h(HarnessOptions{.seed = seed});
  GameObject* chip = h.engine().CreateObject("Chip");
  // The start values are multiples of 1/8, which floats hold exactly, so 1.25 + 2 - 1.25 gives
  // exactly 2. The exact comparison of snapped offsets relies on this.
  chip->transform().set_local_position({1.25f, -3.5f, 0.5f});
  chip->transform().set_local_scale({0.75f, 1.5f, 1.0f});
  GameObject* canvas = h.engine().CreateUIObject("Canvas", nullptr);
  RectTransform& rect = *h.engine().CreateUIObject("Badge", canvas)->rect_transform();
  rect.anchored_position = {-2.75f, 6.125f};
  auto read = [&]() -> Vec3 {
    switch (kind) {
      case Kind::kPosition:
        return chip->transform().local_position();
      case Kind::kAnchorPos:
        return {rect.anchored_position.x, rect.anchored_position.y, 0.0f};
      case Kind::kScale:
        return chip->transform().local_scale();
    }
    return {};
  };
  ShakeRun run;
  run.start = read();
  if (settings != nullptr) {
    switch (kind) {
      case Kind::kPosition:
        tween::ShakePosition(chip->transform(), *settings);
        break;
      case Kind::kAnchorPos:
        tween::ShakeAnchorPos(rect, *settings);
        break;
      case Kind::kScale:
        tween::ShakeScale(chip->transform(), *settings);
        break;
    }
  }
  // Steps before reading, so offsets[0] belongs to frame 1. The default 70 frames last 70 * 16667
  // us, about 1.167 s, and so outlast a one-second shake.
  for (int i = 0; i < frames; ++i) {
    h.step();
    run.offsets.push_back(read() - run.start);
  }
  run.end = read();
  // Drawn after the last frame, so a number the shake took from either stream shifts what comes
  // out here.
  for (int i = 0; i < 5; ++i)
    run.game_draws.push_back(h.engine().random().Range(0, 1000000));
  run.effects_draw = h.engine().effects_random().value();
  return run;
}

// A true length, not a squared one; z is left out.
float Length2(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

TEST(ShakeTest, EndsExactlyOnTheStartValueForEveryKindAndMode) {
  for (Kind kind : {Kind::kPosition, Kind::kAnchorPos, Kind::kScale}) {
    for (ShakeRandomness mode : {ShakeRandomness::kFull, ShakeRandomness::kHarmonic}) {
      for (bool snapping : {false, true}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " +
                     std::to_string(static_cast<int>(mode)) + " " + std::to_string(snapping));
        ShakeSettings settings;
        settings.strength = {3.0f, 3.0f, 0.0f};
        settings.mode = mode;
        settings.snapping = snapping;
        const ShakeRun run = Shake(7, &settings, kind);
        // Compared exactly: the shake has to put back the start value itself, not a sum that lands
        // close to it.
        EXPECT_EQ(run.end, run.start);
        float largest = 0.0f;
        for (const Vec3& offset : run.offsets) {
          largest = std::max(largest, Length2(offset));
          if (snapping) {
            // Snapping makes the offset whole, not the value: x may go from 1.25 to 3.25.
            EXPECT_EQ(offset.x, std::round(offset.x));
            EXPECT_EQ(offset.y, std::round(offset.y));
          }
        }
        // A shake that did not move at all would pass the checks above, so some frame has to go
        // beyond 1.
        EXPECT_GT(largest, 1.0f);
      }
    }
  }
}

TEST(ShakeTest, SameSeedSameShakeAndOtherSeedOtherShake) {
  const ShakeSettings settings;
  const ShakeRun first = Shake(11, &settings);
  const ShakeRun again = Shake(11, &settings);
  const ShakeRun other = Shake(12, &settings);
  ASSERT_EQ(first.offsets.size(), again.offsets.size());
  for (size_t i = 0; i < first.offsets.size(); ++i)
    EXPECT_EQ(first.offsets[i], again.offsets[i]);
  // One differing frame is enough, since frames after the end have zero offset under both seeds.
  bool differs = false;
  for (size_t i = 0; i < first.offsets.size(); ++i)
    differs |= !(first.offsets[i] == other.offsets[i]);
  EXPECT_TRUE(differs);
}

TEST(ShakeTest, DrawsOnlyFromTheEffectsStream) {
  const ShakeSettings settings;
  const ShakeRun shaken = Shake(5, &settings);
  const ShakeRun still = Shake(5, nullptr);
  // With one seed, the game stream must continue at the same number whether or not something
  // shook, while the effects stream must have moved on.
  EXPECT_EQ(shaken.game_draws, still.game_draws);
  EXPECT_NE(shaken.effects_draw, still.effects_draw);
}

// The progress of a one-second shake after frame `frame_index` + 1.
float Progress(size_t frame_index) {
  // Frame index 59 gives 60 * 16667 us = 1.00002 s, which is cut to 1, as are the frames after it.
  return std::min(1.0f, static_cast<float>((frame_index + 1) * kFrameMicros) / 1e6f);
}

TEST(ShakeTest, FadeOutShrinksTheShakeLinearlyToNothing) {
  ShakeSettings settings;
  settings.strength = {2.0f, 2.0f, 0.0f};
  settings.randomness = 0.0f;
  for (bool fade : {true, false}) {
    SCOPED_TRACE(fade);
    settings.fade_out = fade;
    const ShakeRun run = Shake(3, &settings);
    float early = 0.0f;
    float late = 0.0f;
    for (size_t i = 0; i < run.offsets.size(); ++i) {
      const float size = Length2(run.offsets[i]);
      const float progress = Progress(i);
      if (fade) {
        // The bound falls from 2 to 0: after frame 30 progress is 0.50001, so the offset may be
        // about 1 at most. The 1e-4 absorbs rounding.
        EXPECT_LE(size, 2.0f * (1.0f - progress) + 1e-4f) << i;
      }
      if (progress < 0.25f)
        early = std::max(early, size);
      if (progress >= 0.75f)
        late = std::max(late, size);
    }
    EXPECT_GT(early, 1.0f);
    // With fading, the bound in the last quarter is 2 * 0.25 = 0.5, so only the unfaded shake can
    // still exceed 1 there.
    EXPECT_EQ(late > 1.0f, !fade);
  }
}

// With randomness 0 every shake runs back along one line; the offset swings from one side to
// the other once between each pair of shakes, so vibrato * duration shakes cross it one time
// fewer.
TEST(ShakeTest, VibratoSetsTheNumberOfShakes) {
  struct Case {
    int vibrato;
    float duration;
    int crossings;
  };
  // 6 per second for 1 s makes 6 shakes and 5 crossings; 10 for 0.5 s makes 5 and 4. Vibrato 0 has
  // no crossing but must still move in its first frame.
  for (const Case& c : {Case{6, 1.0f, 5}, Case{10, 0.5f, 4}, Case{0, 1.0f, 0}}) {
    SCOPED_TRACE(c.vibrato);
    ShakeSettings settings;
    settings.duration = c.duration;
    settings.vibrato = c.vibrato;
    settings.randomness = 0.0f;
    settings.fade_out = false;
    const ShakeRun run = Shake(9, &settings);
    const Vec3 axis = run.offsets.front();
    ASSERT_GT(Length2(axis), 0.0f);
    int crossings = 0;
    float side = 0.0f;
    for (const Vec3& offset : run.offsets) {
      // The sign of this dot product tells the side; the cross product below is zero when the
      // offset lies on the line.
      const float along = offset.x * axis.x + offset.y * axis.y;
      EXPECT_NEAR(offset.x * axis.y - offset.y * axis.x, 0.0f, 1e-3f);  // on the line
      // A zero offset, as after the end of the shake, is on neither side. Skipping it keeps the
      // last known side for the next comparison.
      if (along == 0.0f)
        continue;
      if (side != 0.0f && (along > 0.0f) != (side > 0.0f))
        ++crossings;
      side = along;
    }
    EXPECT_EQ(crossings, c.crossings);
  }
}

// Angle in degrees between the line through `axis` and the direction of `v` (0..90).
float AngleToLine(Vec3 v, Vec3 axis) {
  // The absolute value folds opposite directions together, so a swing to the far side counts as 0
  // degrees, not 180. Neither vector may be zero, or this divides by zero.
  const float cosine = std::abs(v.x * axis.x + v.y * axis.y) / (Length2(v) * Length2(axis));
  // Rounding can lift the cosine just above 1, where acos would return NaN.
  return std::acos(std::min(1.0f, cosine)) * 180.0f / 3.14159265f;
}

// 60 shakes, ten frames apart, so some frame lands close to each. With the same randomness,
// harmonic shakes stay within it of their first axis; full ones drift away turn by turn.
TEST(ShakeTest, HarmonicStaysNearOneAxisWhileFullWanders) {
  ShakeSettings settings;
  settings.duration = 10.0f;
  settings.vibrato = 6;
  settings.randomness = 10.0f;
  settings.fade_out = false;
  settings.mode = ShakeRandomness::kHarmonic;
  const ShakeRun harmonic = Shake(21, &settings, Kind::kPosition, 600);
  settings.mode = ShakeRandomness::kFull;
  const ShakeRun full = Shake(21, &settings, Kind::kPosition, 600);

  auto widest = [](const ShakeRun& run) {
    // Near the shakes themselves the offset has (almost) full length.
    const Vec3 axis = run.offsets.front();
    float widest_angle = 0.0f;
    for (const Vec3& offset : run.offsets) {
      // Skips the short offsets between shakes, and the zero offset at the end, for which
      // AngleToLine has no answer.
      if (Length2(offset) > 0.85f)
        widest_angle = std::max(widest_angle, AngleToLine(offset, axis));
    }
    return widest_angle;
  };
  // Harmonic gets 5 degrees of slack over the randomness of 10; full must reach more than three
  // times that randomness.
  EXPECT_LT(widest(harmonic), 15.0f);
  EXPECT_GT(widest(full), 30.0f);
}

}  // namespace
}  // namespace engine::testing
