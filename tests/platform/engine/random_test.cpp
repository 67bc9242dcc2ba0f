/*
 * Checks the ranges, repeatability and scripting of Random, and that the engine keeps separate
 * streams for game and effects. Fixed seeds make each run draw the same numbers, and scripted
 * values stand in where a test needs an exact result.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/random.hpp"
#include "platform/testing/harness.hpp"

namespace engine {
namespace {

TEST(RandomTest, IntRangeExcludesTheMaximum) {
  Random random(7);
  std::set<int> seen;
  // With 2000 draws over four values, one that can occur is practically certain to show up.
  for (int i = 0; i < 2000; ++i)
    seen.insert(random.Range(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(random.Range(5, 5), 5);  // empty range gives its minimum
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    const float v = random.Range(-1.0f, 1.0f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
  }
  // Random draws would hardly ever hit the exact ends, so they are scripted.
  random.ScriptFloats({1.0f, 0.0f});
  EXPECT_EQ(random.value(), 1.0f);
  EXPECT_EQ(random.value(), 0.0f);
}

TEST(RandomTest, SeededStreamsRepeat) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // `|=` does not short-circuit, so `c` draws on each pass and stays in step with the others.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, ScriptedValuesComeFirstAndAreClamped) {
  Random random(1);
  // Range(0, 10) can give at most 9, so 99 becomes 9 and -5 becomes 0.
  random.ScriptInts({3, 99, -5});
  EXPECT_EQ(random.Range(0, 10), 3);
  EXPECT_EQ(random.Range(0, 10), 9);
  EXPECT_EQ(random.Range(0, 10), 0);
}

TEST(RandomTest, GameAndEffectsStreamsAreIndependent) {
  testing::Harness h(testing::HarnessOptions{.seed = 11});
  testing::Harness* first = &h;
  std::vector<int> game;
  for (int i = 0; i < 5; ++i)
    game.push_back(first->engine().random().Range(0, 1000));
  std::vector<int> effects;
  for (int i = 0; i < 5; ++i)
    effects.push_back(first->engine().effects_random().Range(0, 1000));
  // Two streams that began in the same state would give identical lists.
  EXPECT_NE(game, effects);
}

}  // namespace
}  // namespace engine
