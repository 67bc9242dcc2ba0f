/*
 * Tests sequences, which place tweens, intervals and callbacks on one shared time line. A harness
 * advances the engine by fixed frames, and the steps write their starts and completions into a
 * timeline as name@frame. Comparing that list checks both the order within a frame and the frame
 * itself. Tweens made before the first step start on frame 1, so a time such as 0.5 s falls on
 * frame 30. Killing, destroyed targets and refused children are checked the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/testing/harness.hpp"
#include "tween_test_support.hpp"

namespace engine::testing {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Must be declared before timeline, which is constructed from it.
  Harness h;
  Timeline timeline{h};

  // A linear float tween of `value` to `to`, noting its start and completion as `name`.
  Tween& Step(const std::string& name, float& value, float to, float duration) {
    // Both lambdas hold a reference to value, so the float has to outlive the tween.
    return tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        .SetEase(Ease::kLinear)
        .OnStart(timeline.Note(name + ".start"))
        .OnComplete(timeline.Note(name + ".complete"));
  }
};

// Local times: A 0-0.5, B 0.5-1, C (joined to B) 0.5-0.75, D inserted 0.25-0.5, an interval
// to 1.5, callbacks at 0, 0.75 and 1.5; the whole sequence waits 0.2 s first. Frame k is at
// k * 16667 us, so 0.2 s is reached on frame 12, 0.45 on 27, 0.7 on 42, 0.95 on 57, 1.2 on 72
// and 1.7 on 102.
TEST_F(SequenceTest, ComposesAppendJoinInsertIntervalsAndCallbacks) {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  Sequence& sequence = tween::NewSequence();
  Tween& b = Step("B", x, 2.0f, 0.5f);
  sequence.SetDelay(0.2f)
      .OnStart(timeline.Note("sequence.start"))
      .OnComplete(timeline.Note("sequence.complete"))
      .Append(Step("A", x, 1.0f, 0.5f))
      .Append(b)
      .Join(Step("C", y, 1.0f, 0.25f))
      .AppendInterval(0.5f)
      .AppendCallback(timeline.Note("end callback"))
      .Insert(0.25f, Step("D", z, 1.0f, 0.25f))
      .InsertCallback(0.0f, timeline.Note("first callback"))
      .InsertCallback(0.75f, timeline.Note("middle callback"));
  // The three appended stretches of 0.5 s add up to 1.5. The 0.2 s delay is not counted, and the
  // joined and inserted parts fit inside.
  EXPECT_FLOAT_EQ(sequence.duration(), 1.5f);
  // A Ref turns false once its tween is gone, which allows the check at the end; the plain
  // reference b must not be used by then.
  const Ref<Tween> b_handle(&b);

  // Frame 57 is 0.95 s, or 0.75 s after the delay, so B is halfway from 1 to 2.
  h.step(57);
  // B started from where A ended (1), not from where x was when B was made (0).
  EXPECT_NEAR(x, 1.5f, 1e-3f);
  h.step(60);
  // Frame 42 is local time 0.5, where A and D end and B and C begin. The completions have to come
  // first, since B takes its starting value from what A left in x.
  EXPECT_EQ(timeline.events, (std::vector<std::string>{
                                 "sequence.start@12", "A.start@12", "first callback@12",
                                 "D.start@27", "A.complete@42", "D.complete@42", "B.start@42",
                                 "C.start@42", "C.complete@57", "middle callback@57",
                                 "B.complete@72", "end callback@102", "sequence.complete@102"}));
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(z, 1.0f);
  EXPECT_FALSE(b_handle);
}

TEST_F(SequenceTest, OneFrameCoveringSeveralChildrenRunsThemInOrder) {
  float x = 0.0f;
  tween::NewSequence()
      .Append(Step("A", x, 1.0f, 0.005f))
      .Append(Step("B", x, 3.0f, 0.005f))
      .AppendCallback([&] { timeline.Add("x=" + std::to_string(static_cast<int>(x))); });
  // One frame is about 16.7 ms and both steps together last 10 ms, so everything falls into this
  // single step. The callback reads x as 3, which shows it ran after B's last write.
  h.step();
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"A.start@1", "A.complete@1", "B.start@1",
                                                       "B.complete@1", "x=3@1"}));
}

TEST_F(SequenceTest, NestedSequenceFollowsItsParentsClock) {
  float x = 0.0f;
  float y = 0.0f;
  // Made before the outer sequence, yet its first step waits until frame 30, because once appended
  // it no longer runs on its own.
  Sequence& inner = tween::NewSequence();
  inner.Append(Step("inner A", y, 1.0f, 0.25f)).AppendCallback(timeline.Note("inner done"));
  tween::NewSequence().Append(Step("outer A", x, 1.0f, 0.5f)).Append(inner);
  h.step(60);
  // 0.5 s is frame 30, 0.75 s frame 45.
  EXPECT_EQ(timeline.events,
            (std::vector<std::string>{"outer A.start@1", "outer A.complete@30", "inner A.start@30",
                                      "inner A.complete@45", "inner done@45"}));
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
  float x = 0.0f;
  float y = 0.0f;
  Tween& a = Step("A", x, 1.0f, 1.0f);
  Tween& b = Step("B", y, 1.0f, 1.0f);
  Sequence& sequence = tween::NewSequence();
  sequence.Append(a).Append(b).AppendCallback(timeline.Note("callback"));
  // The children are tracked along with the sequence, to show that killing the parent reaches them
  // too.
  const Ref<Tween> handles[] = {&sequence, &a, &b};
  h.step(30);
  sequence.Kill();
  // No frame has passed since Kill, so the handles must empty at once.
  for (const Ref<Tween>& handle : handles)
    EXPECT_FALSE(handle);
  const float stopped = x;
  h.step(120);
  EXPECT_EQ(x, stopped);
  // B's turn had not come when the sequence was killed, so its value is untouched.
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"A.start@1"}));
  EXPECT_EQ(h.engine().tweens().count(), 0u);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestAtOnce) {
  float x = 0.0f;
  float y = 0.0f;
  Sequence& sequence = tween::NewSequence();
  sequence.Append(Step("A", x, 1.0f, 1.0f))
      .Append(Step("B", y, 1.0f, 1.0f))
      .AppendCallback(timeline.Note("callback"))
      .OnComplete(timeline.Note("sequence.complete"));
  // Stops A halfway, so the kill has one running and one unstarted step to finish.
  h.step(30);
  sequence.Kill(true);
  // Checked before another frame runs: Kill(true) itself must bring the values to their ends.
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
  h.step(120);
  // The remaining events carry frame 30 and keep their normal order, including the start of B. The
  // 120 extra frames add nothing, so no callback runs twice.
  EXPECT_EQ(timeline.events,
            (std::vector<std::string>{"A.start@1", "A.complete@30", "B.start@30", "B.complete@30",
                                      "callback@30", "sequence.complete@30"}));
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsSkipped) {
  GameObject* doomed = h.engine().CreateObject("Doomed");
  float x = 0.0f;
  tween::NewSequence()
      .Append(tween::MoveX(doomed->transform(), 5.0f, 0.5f).OnComplete(timeline.Note("move")))
      .Append(Step("after", x, 1.0f, 0.25f))
      .OnComplete(timeline.Note("sequence.complete"));
  h.step(5);
  // Destroyed on frame 5, while the move is still running.
  h.engine().Destroy(doomed);
  h.step(60);
  // The dead child still takes up its 0.5 s, so the next step starts on frame 30 and not earlier.
  // Its completion callback does not run.
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"after.start@30", "after.complete@45",
                                                       "sequence.complete@45"}));
}

TEST_F(SequenceTest, RunningOrNestedTweensCannotJoin) {
  float x = 0.0f;
  Tween& running = Step("running", x, 1.0f, 1.0f);
  // One frame is enough to start the tween, after which it can no longer be adopted.
  h.step();
  Sequence& sequence = tween::NewSequence();
  // Both appends are refused, the second because a sequence cannot contain itself. The chain goes
  // on with an empty sequence, which completes on its first frame, number 2.
  sequence.Append(running).Append(sequence).OnComplete(timeline.Note("sequence.complete"));
  EXPECT_FALSE(running.in_sequence());
  h.step(60);
  // The refused tween keeps its own clock and finishes its 1 s on frame 60.
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"running.start@1", "sequence.complete@2",
                                                       "running.complete@60"}));
  EXPECT_NE(h.log_text().find("A tween can't join the sequence: it is already running"),
            std::string::npos);
}

}  // namespace
}  // namespace engine::testing
