/*
 * Checks the named, delayed calls that a Behaviour can schedule: the frame they fire on, their
 * order, and what cancels them. The fixture gives each test a fresh Harness and a Timer that has
 * already been through one frame. Callbacks made by Record append to `fired`, which a test
 * compares after stepping or advancing time.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class Timer : public Behaviour {};

class InvokeTest : public ::testing::Test {
 protected:
  Harness h;
  Timer* timer = nullptr;
  std::vector<std::string> fired;
  void SetUp() override {
    timer = h.engine().CreateObject("Timer")->AddComponent<Timer>();
    h.step();
  }
  std::function<void()> Record(std::string tag) {
    // The frame number is read when the call fires, not when Record is called, so the entry shows
    // the actual frame.
    return [this, tag] {
      fired.push_back(tag + "@" + std::to_string(h.engine().time().frame_count()));
    };
  }
  int64_t frame() const { return const_cast<Harness&>(h).engine().time().frame_count(); }
};

TEST_F(InvokeTest, DelayZeroFiresNextFrameAndDelaysAreExact) {
  const int64_t start = frame();
  timer->Invoke("Now", 0.0f, Record("now"));
  timer->Invoke("Half", 0.5f, Record("half"));
  EXPECT_TRUE(fired.empty());
  h.step(30);
  // A frame is 1/60 s, so 0.5 s is 30 frames; a zero delay still waits for the next one.
  EXPECT_EQ(fired, (std::vector<std::string>{"now@" + std::to_string(start + 1),
                                             "half@" + std::to_string(start + 30)}));
}

TEST_F(InvokeTest, RepeatingFiresAtRateUntilCancelled) {
  timer->InvokeRepeating("Tick", 1.0f, 1.0f, Record("tick"));
  EXPECT_TRUE(timer->IsInvoking("Tick"));
  // Fires at 1, 2 and 3 s; the extra 0.05 s keeps the third clear of the edge.
  h.advance(3.05);
  EXPECT_EQ(fired.size(), 3u);
  timer->CancelInvoke("Tick");
  EXPECT_FALSE(timer->IsInvoking("Tick"));
  h.advance(2.0);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(InvokeTest, FireInScheduledOrder) {
  // Both are due at the same time, and "B" goes first to show that scheduling order decides, not
  // the name.
  timer->Invoke("B", 0.1f, Record("b"));
  timer->Invoke("A", 0.1f, Record("a"));
  h.advance(0.2);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].substr(0, 1), "b");
  EXPECT_EQ(fired[1].substr(0, 1), "a");
}

TEST_F(InvokeTest, SurvivesDeactivationAndDisablingButNotDestruction) {
  timer->Invoke("Later", 0.2f, Record("later"));
  timer->set_enabled(false);
  timer->game_object().SetActive(false);
  h.advance(0.3);
  EXPECT_EQ(fired.size(), 1u);

  timer->Invoke("Gone", 0.2f, Record("gone"));
  h.engine().Destroy(&timer->game_object());
  h.advance(0.5);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(InvokeTest, CancelAllAndIsInvokingAfterFiring) {
  timer->Invoke("Once", 0.1f, Record("once"));
  timer->Invoke("Other", 0.1f, Record("other"));
  timer->CancelInvoke();
  h.advance(0.5);
  EXPECT_TRUE(fired.empty());
  timer->Invoke("Once", 0.0f, Record("once"));
  h.step();
  EXPECT_FALSE(timer->IsInvoking("Once"));
}

TEST_F(InvokeTest, AnInvokeMayScheduleAnother) {
  timer->Invoke("First", 0.0f, [this] {
    fired.push_back("first");
    // A zero delay set from inside a firing call waits for the next frame, so a call that
    // reschedules itself cannot keep one frame going forever.
    timer->Invoke("Second", 0.0f, [this] { fired.push_back("second"); });
  });
  h.step();
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  h.step();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine::testing
