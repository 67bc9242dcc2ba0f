#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/DebugConsoleGesture.hpp"

namespace velmora {
namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;

// Points around a circle of radius 200, 40 a turn, from turn `from` (0 at its right) on.
std::vector<Vec2> Turns(float turns, float from = 0.0f, Vec2 centre = {540, 960}) {
  std::vector<Vec2> points;
  const int first = static_cast<int>(from * 40);
  const int count = static_cast<int>(turns * 40);
  for (int i = first; i <= first + count; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / 40.0f;
    points.push_back({centre.x + 200 * std::cos(angle), centre.y + 200 * std::sin(angle)});
  }
  return points;
}

// A closed square of 12 segments of `side`: the evaluated path is 11 segments long and ends
// one segment from where it began.
std::vector<Vec2> Square(float side) {
  std::vector<Vec2> points{{100, 100}};
  const Vec2 steps[] = {{side, 0}, {0, side}, {-side, 0}, {0, -side}};
  for (const Vec2& step : steps) {
    for (int i = 0; i < 3; ++i)
      points.push_back(points.back() + step);
  }
  return points;
}

class GestureTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  DebugConsoleGesture* gesture = nullptr;

  void SetUp() override {
    h.engine().screen().SetResolution(1080, 1920, true);
    gesture = h.engine().CreateObject("DebugConsoleGesture")->AddComponent<DebugConsoleGesture>();
    h.step();
  }
  int Opened() { return h.services().debug_console().requests().Count("Open"); }

  // One point a frame with the left button held; released at the end when asked.
  void Draw(const std::vector<Vec2>& points, bool release = true) {
    h.engine().input().QueueMouseButton(0, true, points.front());
    h.step();
    for (size_t i = 1; i < points.size(); ++i) {
      h.engine().input().QueueMouseMove(points[i]);
      h.step();
    }
    if (release) {
      h.engine().input().QueueMouseButton(0, false, points.back());
      h.step();
    }
  }
};

TEST_F(GestureTest, TwoCirclesInOneStrokeOpenTheConsoleAndEveryFurtherOneAgain) {
  // A circle is seen once about two thirds of a turn close on themselves.
  Draw(Turns(0.7f), false);
  EXPECT_EQ(gesture->gestureCount, 1);
  EXPECT_EQ(Opened(), 0);
  Draw(Turns(2.0f, 0.7f), false);  // the button is still held: the same stroke goes on
  const int circles = gesture->gestureCount;
  EXPECT_GE(circles, 3);
  EXPECT_EQ(Opened(), circles - 1);  // at the second circle and at each one after it
  EXPECT_TRUE(h.services().debug_console().is_open());
  Draw({{0, 0}});
  EXPECT_EQ(gesture->gestureCount, 0);  // released
}

TEST_F(GestureTest, LiftingBetweenCirclesStartsTheCountAgain) {
  Draw(Turns(0.7f));
  Draw(Turns(0.7f));
  EXPECT_EQ(Opened(), 0);
}

TEST_F(GestureTest, ATurnSharperThanNinetyDegreesStartsTheStrokeOver) {
  std::vector<Vec2> zigzag;
  for (int i = 0; i < 14; ++i)
    zigzag.push_back(
        {100.0f + 60.0f * static_cast<float>(i % 2), 100.0f + 5.0f * static_cast<float>(i)});
  Draw(zigzag, false);
  EXPECT_LT(gesture->gestureDetector.size(), 10u);
  EXPECT_EQ(gesture->gestureCount, 0);
}

TEST_F(GestureTest, ThresholdsAreTakenInWholePixelsOfWidthPlusHeight) {
  struct Case {
    int height;  // S = 1080 + height
    bool circle;
  };
  // The square's evaluated path is 749.65 pixels long.
  for (const Case& c : {Case{1920, false}, Case{1919, true}}) {
    SCOPED_TRACE(c.height);
    h.engine().screen().SetResolution(1080, c.height, true);
    Draw(Square(68.15f), false);
    EXPECT_EQ(gesture->gestureCount, c.circle ? 1 : 0);
    Draw({{0, 0}});  // release
  }
}

TEST_F(GestureTest, SamplesCloserThanTenPixelsAreSkipped) {
  Draw({{100, 100}, {110, 100}, {120.5f, 100}}, false);
  EXPECT_EQ(gesture->gestureDetector, (std::vector<Vec2>{{100, 100}, {120.5f, 100}}));
}

TEST_F(GestureTest, OnAPhoneOneFingerDraws) {
  h.set_platform(engine::RuntimePlatform::kAndroid);
  const std::vector<Vec2> points = Turns(2.0f);
  h.engine().input().QueueTouch({0, points.front(), engine::TouchPhase::kBegan});
  h.step();
  for (size_t i = 1; i < points.size(); ++i) {
    h.engine().input().QueueTouch({0, points[i], engine::TouchPhase::kMoved});
    h.step();
  }
  EXPECT_EQ(Opened(), 1);
  h.engine().input().QueueTouch({1, {0, 0}, engine::TouchPhase::kBegan});  // a second finger
  h.step();
  EXPECT_EQ(gesture->gestureCount, 0);
}

TEST_F(GestureTest, TheGestureSurvivesSceneLoads) {
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_NE(h.find("DebugConsoleGesture"), nullptr);
}

}  // namespace
}  // namespace velmora
