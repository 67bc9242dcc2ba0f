// What a front end that rests between frames asks the schedulers: when the next timed routine,
// invoke or tween is due, whether a routine wants every frame, and a wake-up when work is
// posted from another thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class Waiter : public Behaviour {
 public:
  Routine WaitSeconds(float seconds) {
    co_await Wait(seconds);
    ++resumed;
  }
  Routine EveryFrame() {
    for (;;)
      co_await EndOfFrame();
  }
  int resumed = 0;
};

class NextDueTest : public ::testing::Test {
 protected:
  // The order matters: members are initialized as declared, engine needs h, and waiter needs
  // engine.
  Harness h;
  Engine& engine = h.engine();
  Waiter* waiter = engine.CreateObject("Waiter")->AddComponent<Waiter>();
};

// The earliest end counts, not the order of starting: the 0.5 s wait is started second but is due
// first, at now + 500000. Once 0.6 s have passed it is gone and the 2 s wait remains, still at now
// + 2000000. With no timed routine the result is empty.
TEST_F(NextDueTest, TimedRoutinesTellWhenTheFirstOneEnds) {
  h.step();
  EXPECT_FALSE(engine.routines().NextTimedDueUs());
  EXPECT_FALSE(engine.routines().WaitsEveryFrame());
  const int64_t now = engine.time().now_us();
  waiter->StartRoutine(waiter->WaitSeconds(2.0f));
  waiter->StartRoutine(waiter->WaitSeconds(0.5f));
  ASSERT_TRUE(engine.routines().NextTimedDueUs());
  EXPECT_EQ(*engine.routines().NextTimedDueUs(), now + 500000);
  EXPECT_FALSE(engine.routines().WaitsEveryFrame());
  h.advance(0.6);
  EXPECT_EQ(waiter->resumed, 1);
  EXPECT_EQ(*engine.routines().NextTimedDueUs(), now + 2000000);
}

// A wait for the end of a frame has no time of its own, so it shows only in WaitsEveryFrame. The
// routine loops for ever, and stopping it by its handle must clear that wish.
TEST_F(NextDueTest, ARoutineWaitingFrameByFrameWantsEveryFrame) {
  h.step();
  const RoutineHandle handle = waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_TRUE(engine.routines().WaitsEveryFrame());
  EXPECT_FALSE(engine.routines().NextTimedDueUs());
  waiter->StopRoutine(handle);
  EXPECT_FALSE(engine.routines().WaitsEveryFrame());
}

TEST_F(NextDueTest, InvokesTellTheirNextTimeAndForgetCancelledOnes) {
  h.step();
  EXPECT_FALSE(engine.invokes().NextDueUs());
  const int64_t now = engine.time().now_us();
  waiter->InvokeRepeating("Tick", 1.0f, 1.0f, [] {});
  waiter->Invoke("Soon", 0.25f, [] {});
  EXPECT_EQ(*engine.invokes().NextDueUs(), now + 250000);
  waiter->CancelInvoke("Soon");
  EXPECT_EQ(*engine.invokes().NextDueUs(), now + 1000000);
  // The repeat has run once by now, and its next time is 2 s after the start, not 1 s after the
  // end of this advance (2.05 s).
  h.advance(1.05);
  EXPECT_EQ(*engine.invokes().NextDueUs(), now + 2000000);
}

TEST_F(NextDueTest, ADelayedTweenIsDueWhenItsDelayEndsARunningOneAtOnce) {
  h.step();
  EXPECT_FALSE(engine.tweens().NextDueUs());
  const int64_t now = engine.time().now_us();
  tween::DelayedCall(1.5f, [] {});
  EXPECT_EQ(*engine.tweens().NextDueUs(), now + 1500000);
  tween::Move(waiter->transform(), {1, 0, 0}, 2.0f);
  // A running tween has to move on each frame, so its due time must not lie in the future. It
  // overrides the delayed call, which is still 1.5 s away.
  EXPECT_LE(*engine.tweens().NextDueUs(), engine.time().now_us());
}

TEST_F(NextDueTest, PostingWorkWakesWhoeverWaits) {
  int wakes = 0;
  engine.main_thread().set_wake([&wakes] { ++wakes; });
  std::thread worker([this] { engine.main_thread().Post([] {}); });
  worker.join();
  // No step has run since the post, so the wake comes from Post itself. Joining the worker first
  // makes it safe to read the plain int here.
  EXPECT_EQ(wakes, 1);
  // The callback refers to a local, while the engine lives on in the fixture, so it is taken out
  // before the test ends. Posting without a callback is allowed and wakes nobody.
  engine.main_thread().set_wake({});
  engine.main_thread().Post([] {});
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace engine::testing
