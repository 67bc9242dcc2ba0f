/*
 * Checks how a Slider constrains its value and when its listeners are told. A value passes through
 * rounding and clamping first, and listeners hear the constrained result only if it differs from
 * the one before. The fixture's listener appends to heard, and tests clear that list after setup
 * calls that may notify.
 */
#include "platform/engine/ui/slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    slider = h.engine().CreateUIObject("Volume", nullptr)->AddComponent<Slider>();
    slider->AddListener([this](float value) { heard.push_back(value); });
  }

  Harness h;
  Slider* slider;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndHeardOnlyWhenTheyChange) {
  struct Case {
    float min, max;
    bool whole;
    float start;  // set without notify first
    float set;
    float expected;
    bool heard;
  };
  // The 0.5 to 2.5 row rounds 0.6 to 1, the value it already has, so nothing is heard. 12.7 ends
  // at 10, and NAN needs its own check because it compares false with both limits and so passes an
  // ordinary clamp.
  const std::vector<Case> cases = {
      {0, 1, false, 0.0f, 0.25f, 0.25f, true},
      {0, 1, false, 0.5f, 0.5f, 0.5f, false},   // same value: nobody hears
      {0, 1, false, 0.0f, 7.0f, 1.0f, true},    // clamped to the maximum
      {0, 1, false, 0.0f, -2.0f, 0.0f, false},  // clamped onto the current value
      {-10, 10, false, 0.0f, -20.0f, -10.0f, true},
      {0, 10, true, 0.0f, 3.4f, 3.0f, true},
      {0, 10, true, 0.0f, 3.6f, 4.0f, true},
      {0, 10, true, 3.0f, 3.2f, 3.0f, false},  // rounds back onto the current value
      {0, 10, true, 0.0f, 12.7f, 10.0f, true},
      {0.5f, 2.5f, true, 1.0f, 0.6f, 1.0f, false},  // nearest whole number inside the range
      {0, 1, false, 0.3f, NAN, 0.3f, false},        // not a number: ignored
  };
  for (const Case& c : cases) {
    slider->set_whole_numbers(c.whole);
    slider->set_range(c.min, c.max);
    slider->SetValueWithoutNotify(c.start);
    // set_range may push the previous case's value into the new range and notify, which must not
    // count here.
    heard.clear();
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    EXPECT_EQ(heard.size(), c.heard ? 1u : 0u) << c.min << ".." << c.max << " set " << c.set;
    // EXPECT_EQ does not stop the test, so the list may be empty here and heard[0] would be out of
    // bounds.
    if (c.heard && !heard.empty()) {
      EXPECT_FLOAT_EQ(heard[0], c.expected);
    }
  }
}

TEST_F(SliderTest, SetValueWithoutNotifyTellsNobody) {
  slider->set_range(0, 100);
  slider->SetValueWithoutNotify(40);
  EXPECT_FLOAT_EQ(slider->value(), 40);
  EXPECT_FLOAT_EQ(slider->normalized_value(), 0.4f);
  slider->SetValueWithoutNotify(400);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, RangeChangesConstrainTheValueAndAReversedRangeIsSwapped) {
  slider->set_range(0, 100);
  slider->set_value(80);
  heard.clear();
  slider->set_range(0, 50);
  EXPECT_FLOAT_EQ(slider->value(), 50);
  // 80 is pushed down to 50, and a range change notifies like a direct set.
  EXPECT_EQ(heard, (std::vector<float>{50}));

  slider->set_range(20, 10);
  EXPECT_FLOAT_EQ(slider->min_value(), 10);
  EXPECT_FLOAT_EQ(slider->max_value(), 20);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  EXPECT_NE(h.log_text().find("swapped"), std::string::npos);

  slider->set_normalized_value(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 12.5f);
  slider->set_range(5, 5);
  // A range of no width would make this 0 / 0, so the result is fixed at 0.
  EXPECT_FLOAT_EQ(slider->normalized_value(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
