#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/testing/harness.hpp"
#include "tween_test_support.hpp"

namespace engine::testing {
namespace {

// Counts live instances, so a test can see a stopped routine's locals go.
struct Guard {
  static inline int alive = 0;
  Guard() { ++alive; }
  ~Guard() { --alive; }
};

class Waiter : public Behaviour {
 public:
  int64_t resumed_frame = -1;

  Routine AwaitTween(Tween& tween) {
    Guard guard;
    co_await tween.WaitForCompletion();
    resumed_frame = engine().time().frame_count();
  }
};

class WaitTest : public ::testing::Test {
 protected:
  Harness h;
  float value = 0.0f;

  Tween& MakeTween(float duration) {
    return tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration);
  }
  Waiter& MakeWaiter() { return *h.engine().CreateObject("Waiter")->AddComponent<Waiter>(); }
};

// Routines run in phase 4, before tweens, so a routine sees a tween end on the next frame.
TEST_F(WaitTest, RoutineResumesTheFrameAfterTheTweenCompletes) {
  Tween& tween = MakeTween(1.0f);
  Waiter& waiter = MakeWaiter();
  waiter.StartRoutine(waiter.AwaitTween(tween));
  h.step(60);  // completes in frame 60
  EXPECT_EQ(waiter.resumed_frame, -1);
  h.step();
  EXPECT_EQ(waiter.resumed_frame, 61);
  EXPECT_EQ(Guard::alive, 0);
}

TEST_F(WaitTest, RoutineResumesWhenTheTweenIsKilled) {
  Tween& tween = MakeTween(1.0f);
  Waiter& waiter = MakeWaiter();
  waiter.StartRoutine(waiter.AwaitTween(tween));
  h.step(10);
  tween.Kill();
  h.step();
  EXPECT_EQ(waiter.resumed_frame, 11);
}

TEST_F(WaitTest, DestroyingTheWaitingRoutineLeavesTheTweenRunning) {
  bool completed = false;
  Tween& tween = MakeTween(1.0f).OnComplete([&] { completed = true; });
  Waiter& waiter = MakeWaiter();
  waiter.StartRoutine(waiter.AwaitTween(tween));
  EXPECT_EQ(Guard::alive, 1);
  h.step(10);
  h.engine().Destroy(&waiter.game_object());
  h.step();
  EXPECT_EQ(Guard::alive, 0);  // the routine's frame went with its owner
  h.step(60);
  EXPECT_TRUE(completed);
  EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace engine::testing
