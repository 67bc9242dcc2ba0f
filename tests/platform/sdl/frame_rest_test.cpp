// How long the desktop loop rests once nothing moves: until the next timed routine, invoke or
// delayed tween, a short poll while a routine wants every frame, at most a second.
#include "platform/sdl/frame_rest.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/testing/harness.hpp"

namespace engine::sdl {
namespace {

class Sleeper : public Behaviour {
 public:
  Routine WaitSeconds(float seconds) { co_await Wait(seconds); }
  Routine EveryFrame() {
    for (;;)
      co_await NextFrame();
  }
};

class FrameRestTest : public ::testing::Test {
 protected:
  void SetUp() override { h.step(); }
  testing::Harness h;
  Engine& engine = h.engine();
  Sleeper* sleeper = engine.CreateObject("Sleeper")->AddComponent<Sleeper>();
};

TEST_F(FrameRestTest, WithNothingWaitingTheLoopRestsASecond) {
  EXPECT_EQ(RestMicros(engine), kLongestRestMicros);
}

TEST_F(FrameRestTest, TheNextTimedThingEndsTheRest) {
  sleeper->StartRoutine(sleeper->WaitSeconds(0.7f));
  sleeper->Invoke("Tick", 0.4f, [] {});
  tween::DelayedCall(0.9f, [] {});
  EXPECT_EQ(RestMicros(engine), 400000);
  sleeper->CancelInvoke("Tick");
  EXPECT_EQ(RestMicros(engine), 700000);
}

TEST_F(FrameRestTest, GameTimeAtHalfSpeedRestsTwiceAsLongAndStoppedTimeWaitsForNothing) {
  sleeper->Invoke("Tick", 0.2f, [] {});
  engine.time().set_time_scale(0.5f);
  EXPECT_EQ(RestMicros(engine), 400000);
  engine.time().set_time_scale(0.0f);
  EXPECT_EQ(RestMicros(engine), kLongestRestMicros);
}

TEST_F(FrameRestTest, ARoutineWantingEveryFrameIsPolled) {
  sleeper->StartRoutine(sleeper->EveryFrame());
  EXPECT_EQ(RestMicros(engine), kPollingRestMicros);
  sleeper->Invoke("Soon", 0.1f, [] {});
  EXPECT_EQ(RestMicros(engine), 100000);
}

TEST_F(FrameRestTest, WhatIsDueAlreadyAllowsNoRest) {
  tween::Move(sleeper->transform(), {1, 0, 0}, 1.0f);
  EXPECT_EQ(RestMicros(engine), 0);
}

}  // namespace
}  // namespace engine::sdl
