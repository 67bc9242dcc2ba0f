// How long the desktop loop rests once nothing moves: until the next timed routine, invoke or
// delayed tween, a short poll while a routine wants every frame, at most a second.
#include "platform/sdl/frame_rest.hpp"

#include <vector>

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

// Frames the loop runs at the full rate, from a frame with `first` calm frames counted, when
// the frames that follow draw as `draws` says and then nothing more changes.
int FullRateFramesAfter(int first, const std::vector<bool>& draws) {
  int calm = first;
  int frames = 0;
  for (size_t i = 0; calm < kCalmFrames || i < draws.size(); ++i) {
    calm = CalmFramesAfter(calm, i < draws.size() && draws[i], true);
    ++frames;
  }
  return frames;
}

TEST(CalmFramesTest, ALoneChangeWhileRestingIsWatchedBrieflyAndAnimationsGetTheFullWatch) {
  struct Case {
    const char* what;
    int first;
    std::vector<bool> draws;
    int full_rate_frames;
  };
  const Case cases[] = {
      {"a clock label ticking while resting", kCalmFrames, {true}, kSettleFrames + 1},
      {"an animation starting while resting", kCalmFrames, {true, true}, kCalmFrames + 2},
      {"a change while not yet resting", 10, {true}, kCalmFrames + 1},
      {"nothing while resting", kCalmFrames, {false}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullRateFramesAfter(c.first, c.draws), c.full_rate_frames) << c.what;
  }
}

TEST(CalmFramesTest, WhatWantsEveryFrameStartsTheCountAgainEvenWhileResting) {
  EXPECT_EQ(CalmFramesAfter(kCalmFrames + 5, false, false), 0);
  EXPECT_EQ(CalmFramesAfter(kCalmFrames, true, false), 0);
}

}  // namespace
}  // namespace engine::sdl
