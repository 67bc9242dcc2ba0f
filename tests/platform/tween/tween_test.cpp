/*
 * Drives the tween engine one frame at a time and checks in which frame each callback falls and
 * what value it leaves behind. Tweens come from getter and setter lambdas or from helpers for
 * transforms, rects, graphics and sprites. They are watched through a Timeline of "what@frame"
 * entries, through Ref handles that turn false once a tween is gone, and through the manager's
 * count. TweenTest tests use the fixture's harness, while TweenCases tests build a new one for
 * each case so that frame numbers start over. Variables captured by reference must outlive the
 * steps that call back into them.
 */
#include "platform/engine/tween/tween.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/testing/harness.hpp"
#include "tween_test_support.hpp"

namespace engine::testing {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Declared before the timeline, which binds a reference to it during construction.
  Harness h;
  Timeline timeline{h};
  Engine& engine() { return h.engine(); }

  // A float tween of `value` towards `to`, noting every set.
  Tween& Track(float& value, float to, float duration, std::vector<int64_t>* set_frames = nullptr) {
    // The lambdas keep a reference to value and the raw set_frames pointer, so both must stay
    // alive as long as the tween can update.
    return tween::To([&value] { return value; },
                     [this, &value, set_frames](float v) {
                       value = v;
                       if (set_frames)
                         set_frames->push_back(FrameOf(h));
                     },
                     to, duration);
  }
};

// Times are in seconds. The two frames are those of the first and the last update, each the first
// frame whose elapsed time reaches the moment in question.
struct TimingCase {
  float delay;
  float duration;
  int64_t start_frame;
  int64_t complete_frame;
};

// Made before the first step at time 0, so elapsed after k frames is k * 16667 us.
TEST(TweenCases, StartsAfterDelayAndCompletesOnTheFirstFrameReachingTheEnd) {
  // In the third row, frame 14 stands at 233338 us and frame 15 at 250005 us, so a 0.25 s delay
  // ends in frame 15; the end at 0.5 s falls in frame 30, at 500010 us. Without a delay the start
  // is still frame 1, as no update runs before the first step.
  const std::vector<TimingCase> cases = {
      {0.0f, 1.0f, 1, 60},     // 60 * 16667 us is the first to reach 1 s
      {0.5f, 1.0f, 30, 90},    // 30 * 16667 >= 0.5 s, 90 * 16667 >= 1.5 s
      {0.25f, 0.25f, 15, 30},  //
      {0.3f, 0.0f, 18, 18},    // a wait of 0.3 s ends on exactly the 18th frame
      {0.0f, 0.0f, 1, 1},      // duration 0 completes on its first update
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.delay) + " + " + std::to_string(c.duration));
    Harness local;
    Timeline events(local);
    float value = 0.0f;
    // -1 is outside the 0 to 10 the tween covers, so it would give away a callback that did not
    // run.
    float value_at_complete = -1.0f;
    float value_at_start_frame = -1.0f;
    std::vector<int64_t> set_frames;
    std::vector<int64_t> update_frames;
    Tween& t = tween::To([&] { return value; },
                         [&](float v) {
                           value = v;
                           set_frames.push_back(FrameOf(local));
                         },
                         10.0f, c.duration)
                   .SetEase(Ease::kLinear)
                   .SetDelay(c.delay)
                   .OnStart(events.Note("start"))
                   .OnUpdate([&] {
                     update_frames.push_back(FrameOf(local));
                     // Read inside OnUpdate, so the check on this value also requires that the
                     // setter ran earlier in the same frame.
                     if (FrameOf(local) == c.start_frame)
                       value_at_start_frame = value;
                     events.Add("update");
                   })
                   .OnComplete([&] {
                     value_at_complete = value;
                     events.Add("complete");
                   });
    // From here on the handle tells whether the tween still exists; t itself is not used again.
    const Ref<Tween> handle(&t);
    // Stops one frame short, so the single step that follows pins the completion to its exact
    // frame.
    local.step(static_cast<int>(c.complete_frame) - 1);
    EXPECT_TRUE(handle);
    local.step();
    EXPECT_FALSE(handle);
    // Extra frames, in which a late update or a second completion would upset the counts and last
    // entries checked below.
    local.step(30);

    ASSERT_FALSE(update_frames.empty());
    EXPECT_EQ(update_frames.front(), c.start_frame);
    EXPECT_EQ(update_frames.back(), c.complete_frame);
    // One update per frame with both ends included: frames 30 to 90 make 61.
    EXPECT_EQ(static_cast<int64_t>(update_frames.size()), c.complete_frame - c.start_frame + 1);
    EXPECT_EQ(set_frames, update_frames);  // applied on every update, never during the delay
    // The order within a frame matters too: with no delay and no duration the whole journal is
    // start@1, update@1, complete@1.
    EXPECT_EQ(events.events.front(), "start@" + std::to_string(c.start_frame));
    const std::string last = std::to_string(c.complete_frame);
    EXPECT_EQ(events.events[events.events.size() - 2], "update@" + last);
    EXPECT_EQ(events.events.back(), "complete@" + last);
    EXPECT_EQ(value_at_complete, 10.0f);
    EXPECT_EQ(value, 10.0f);
    if (c.duration > 0.0f) {
      // The first update already counts the time past the delay. With a 0.5 s delay, frame 30 is
      // at 500010 us, so progress is 10 us out of 1 s. Duration 0 is left out because it would
      // divide by zero.
      const double progress = (c.start_frame * kFrameMicros - c.delay * 1e6) / (c.duration * 1e6);
      EXPECT_NEAR(value_at_start_frame, 10.0 * progress, 1e-3);
    }
  }
}

// Frame phase 6 comes after Update, so a tween made in Update starts in that frame at elapsed 0.
class Spawner : public Behaviour {
 public:
  explicit Spawner(Timeline& timeline) : timeline_(timeline) {}
  void Update() override {
    // Update runs again in later frames; the flag keeps the spawning to the first.
    if (made_)
      return;
    made_ = true;
    tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
        .OnStart(timeline_.Note("start"))
        .OnComplete(timeline_.Note("complete"));
    tween::DelayedCall(0.0f, timeline_.Note("call")).OnComplete(timeline_.Note("call done"));
    tween::NewSequence().AppendInterval(1.0f).InsertCallback(0.0f, timeline_.Note("sequence"));
  }
  float value = 0.0f;

 private:
  Timeline& timeline_;
  bool made_ = false;
};

TEST_F(TweenTest, TweenMadeDuringUpdateStartsInThatFramesTweenPhase) {
  engine().CreateObject("Spawner")->AddComponent<Spawner>(timeline);
  h.step(70);
  // Elapsed time is 0 in frame 1, so the 60 frames needed for 1 s end in frame 61, one later than
  // for a tween made before the first step.
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"start@1", "call@1", "call done@1",
                                                       "sequence@1", "complete@61"}));
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelayUnlessItsTargetDies) {
  GameObject* owner = engine().CreateObject("Owner");
  tween::DelayedCall(0.5f, timeline.Note("call"));
  // Passing an owner ties the call to it. The owner is destroyed after frame 10, so this call is
  // dropped, while the one without an owner fires in frame 30, at 500010 us.
  tween::DelayedCall(0.5f, timeline.Note("owned call"), owner);
  h.step(10);
  engine().Destroy(owner);
  h.step(60);
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"call@30"}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float value = 0.0f;
  Tween& t = Track(value, 1.0f, 1.0f);
  EXPECT_EQ(t.ease(), Ease::kOutQuad);
  h.step(30);  // progress 0.50001
  // Out-quad is 1 - (1 - p)^2, which gives 0.75 at p = 0.5; a linear ease would give 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
  GameObject* card = engine().CreateObject("Card");
  tween::Move(card->transform(), Vec3{10, 0, 0}, 1.0f).SetDelay(1.0f).SetEase(Ease::kLinear);
  h.step(10);
  // Moved while the delay is still running. Had the start been captured at creation, at x = 0,
  // frame 90 would show 5 instead of 7.5.
  card->transform().set_position(Vec3{5, 0, 0});
  h.step(49);  // frame 59: still waiting
  EXPECT_EQ(card->transform().position(), (Vec3{5, 0, 0}));
  h.step(31);  // frame 90: half way from 5 to 10
  EXPECT_NEAR(card->transform().position().x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, KeepsRunningWhileTheTargetIsInactive) {
  GameObject* parent = engine().CreateObject("Popup");
  GameObject* card = engine().CreateObject("Card", parent);
  bool completed = false;
  tween::LocalMove(card->transform(), Vec3{0, 4, 0}, 1.0f).SetEase(Ease::kLinear).OnComplete([&] {
    completed = true;
  });
  // The first half runs under an inactive parent, and the second with the card itself switched off
  // as well. Together the 60 frames reach the end at 1 s.
  parent->SetActive(false);
  h.step(30);
  EXPECT_NEAR(card->transform().local_position().y, 2.0f, 1e-3f);
  card->SetActive(false);
  h.step(30);
  EXPECT_TRUE(completed);
  EXPECT_EQ(card->transform().local_position(), (Vec3{0, 4, 0}));
}

TEST(TweenCases, DiesSilentlyWithItsTarget) {
  struct Case {
    std::string name;
    bool destroy_component;
  };
  for (const Case& c : {Case{"object", false}, Case{"component", true}}) {
    SCOPED_TRACE(c.name);
    Harness local;
    GameObject* chip = local.engine().CreateUIObject("Chip", nullptr);
    Image* image = chip->AddComponent<Image>();
    int updates = 0;
    bool completed = false;
    const Ref<Tween> handle(
        &tween::Fade(*image, 0.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
          completed = true;
        }));
    local.step(10);
    // The cast gives both branches of the conditional a common type, which Image* and GameObject*
    // do not have by themselves.
    local.engine().Destroy(c.destroy_component ? static_cast<Object*>(image) : chip);
    local.step();  // destroyed in this frame's destroy phase, after the tween phase
    // Ten updates, plus the one in the frame of the destruction, whose tween phase had already
    // run. The tween outlives its target until the next frame, where it goes without another
    // update.
    EXPECT_EQ(updates, 11);
    EXPECT_TRUE(handle);
    local.step();
    EXPECT_FALSE(handle);
    local.step(60);
    EXPECT_EQ(updates, 11);
    EXPECT_FALSE(completed);
    EXPECT_EQ(local.engine().tweens().count(), 0u);
  }
}

TEST(TweenCases, LaterCreatedTweenOnOnePropertyIsAppliedLast) {
  struct Case {
    float first_to;
    float second_to;
  };
  // Both sign orders are tried, so a rule such as "the larger value wins" could not pass.
  for (const Case& c : {Case{10.0f, -10.0f}, Case{-10.0f, 10.0f}}) {
    Harness local;
    GameObject* card = local.engine().CreateObject("Card");
    int first_updates = 0;
    tween::MoveX(card->transform(), c.first_to, 1.0f).SetEase(Ease::kLinear).OnUpdate([&] {
      ++first_updates;
    });
    tween::MoveX(card->transform(), c.second_to, 1.0f).SetEase(Ease::kLinear);
    local.step(30);
    // The second starts in frame 1 from where the first had just put the card.
    const double second_start = c.first_to * (kFrameMicros / 1e6);
    const double progress = 30.0 * kFrameMicros / 1e6;
    // For 10 and then -10, the second tween starts at 10 * 0.016667 = 0.16667; at progress 0.50001
    // the card stands near -4.917.
    EXPECT_NEAR(card->transform().position().x,
                second_start * (1.0 - progress) + c.second_to * progress, 1e-3);
    EXPECT_EQ(first_updates, 30);  // the first one ran too
  }
}

// Set monotone to false for an ease that overshoots, since its values pass the target and turn
// back.
struct IntCase {
  int from;
  int to;
  Ease ease;
  bool monotone;
};

TEST(TweenCases, IntTweenLandsExactlyAndStepsMonotonically) {
  // From -2000000000 to 2000000000 is a distance of 4000000000, more than a 32-bit int can hold,
  // so it must not be computed as an int. The row from 5 to 5 shows that a tween with no distance
  // still sets its value on each update.
  const std::vector<IntCase> cases = {
      {0, 7, Ease::kLinear, true},
      {0, 7, Ease::kOutQuad, true},
      {10, -3, Ease::kInOutSine, true},
      {5, 5, Ease::kLinear, true},
      {0, 123456789, Ease::kInCubic, true},  // beyond a float's exact integers
      {-2000000000, 2000000000, Ease::kOutExpo, true},
      {0, 100, Ease::kOutBack, false},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    Harness local;
    int value = c.from;
    std::vector<int> seen;
    tween::To([&] { return value; },
              [&](int v) {
                value = v;
                seen.push_back(v);
              },
              c.to, 1.0f)
        .SetEase(c.ease);
    local.step(70);
    ASSERT_EQ(seen.size(), 60u);  // set on every update
    EXPECT_EQ(seen.back(), c.to);
    if (!c.monotone)
      continue;
    for (size_t i = 1; i < seen.size(); ++i) {
      // Equal neighbours are allowed: 0 to 7 offers eight whole numbers for 60 updates, so values
      // must repeat.
      if (c.to >= c.from) {
        EXPECT_GE(seen[i], seen[i - 1]);
      } else {
        EXPECT_LE(seen[i], seen[i - 1]);
      }
    }
  }
}

// Every kind of tween, checked at its end on a scene with a scaled parent (so world and local
// values differ).
TEST_F(TweenTest, EachKindDrivesItsPropertyToTheEndValue) {
  GameObject* table = engine().CreateObject("Table");
  // With this offset and the scale of 2 below, the card's local (1, 2, 3) is (12, 4, 3) in the
  // world, so a helper that mixed up the two spaces would miss its end value.
  table->transform().set_local_position({10, 0, 0});
  table->transform().set_local_scale({2, 2, 1});
  GameObject* card = engine().CreateObject("Card", table);
  card->transform().set_local_position({1, 2, 3});
  auto* sprite = card->AddComponent<SpriteRenderer>();
  sprite->set_color({0.2f, 0.4f, 0.6f, 1.0f});
  GameObject* canvas = engine().CreateUIObject("Canvas", nullptr);
  GameObject* panel = engine().CreateUIObject("Panel", canvas);
  auto* image = panel->AddComponent<Image>();
  image->set_color({0.1f, 0.3f, 0.5f, 1.0f});
  RectTransform& rect = *panel->rect_transform();
  float level = 0.1f;

  Transform& t = card->transform();
  struct Case {
    std::string name;
    std::function<void()> make;
    std::function<void()> check;
  };
  // World positions are worked out through the parent's offset and scale, so they get a tolerance;
  // the other end values are compared exactly.
  auto near = [](Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  };
  // The cases run in order on one scene and build on what earlier ones left. "MoveX and MoveY
  // together" expects z = 3 from LocalMove, and each Fade expects the red, green and blue of the
  // ColorTo before it. Moving or removing a case can change what later ones should expect.
  const std::vector<Case> cases = {
      {"Move",
       [&] {
         tween::Move(t, {4, 6, 8}, 0.5f);
       },
       [&] {
         near(t.position(), {4, 6, 8});
       }},
      {"LocalMove",
       [&] {
         tween::LocalMove(t, {1, 2, 3}, 0.5f);
       },
       [&] {
         EXPECT_EQ(t.local_position(), (Vec3{1, 2, 3}));
       }},
      {"MoveX and MoveY together",
       [&] {
         // The y tween ends at 0.25 s while the x tween runs on to 0.5 s, so the check fails if
         // the longer one also writes y from an older position.
         tween::MoveX(t, 20, 0.5f);
         tween::MoveY(t, -8, 0.25f);
       },
       [&] {
         near(t.position(), {20, -8, 3});
       }},
      {"LocalMoveX and LocalMoveY together",
       [&] {
         tween::LocalMoveX(t, 7, 0.5f);
         tween::LocalMoveY(t, 9, 0.5f);
       },
       [&] {
         EXPECT_EQ(t.local_position(), (Vec3{7, 9, 3}));
       }},
      {"AnchorPos",
       [&] {
         tween::AnchorPos(rect, {30, -40}, 0.5f);
       },
       [&] {
         EXPECT_EQ(rect.anchored_position, (Vec2{30, -40}));
       }},
      {"Scale",
       [&] {
         tween::Scale(t, Vec3{2, 3, 1}, 0.5f);
       },
       [&] {
         EXPECT_EQ(t.local_scale(), (Vec3{2, 3, 1}));
       }},
      {"Scale uniform", [&] { tween::Scale(t, 0.5f, 0.5f); },
       [&] {
         EXPECT_EQ(t.local_scale(), (Vec3{0.5f, 0.5f, 0.5f}));
       }},
      {"Rotate",
       [&] {
         tween::Rotate(t, {0, 180, 45}, 0.5f);
       },
       [&] {
         EXPECT_EQ(t.local_euler_angles(), (Vec3{0, 180, 45}));
       }},
      {"ColorTo graphic",
       [&] {
         tween::ColorTo(*image, {1, 0.5f, 0.25f, 0.75f}, 0.5f);
       },
       [&] {
         EXPECT_EQ(image->color(), (Color{1, 0.5f, 0.25f, 0.75f}));
       }},
      {"Fade graphic", [&] { tween::Fade(*image, 0.3f, 0.5f); },
       [&] {
         EXPECT_EQ(image->color(), (Color{1, 0.5f, 0.25f, 0.3f}));
       }},
      {"ColorTo sprite",
       [&] {
         tween::ColorTo(*sprite, {0.9f, 0.8f, 0.7f, 0.6f}, 0.5f);
       },
       [&] {
         EXPECT_EQ(sprite->color(), (Color{0.9f, 0.8f, 0.7f, 0.6f}));
       }},
      {"Fade sprite", [&] { tween::Fade(*sprite, 0.0f, 0.5f); },
       [&] {
         EXPECT_EQ(sprite->color(), (Color{0.9f, 0.8f, 0.7f, 0.0f}));
       }},
      {"float To",
       [&] { tween::To([&] { return level; }, [&](float v) { level = v; }, 0.7f, 0.5f); },
       [&] { EXPECT_EQ(level, 0.7f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    h.step(15);  // under way
    // 15 + 20 frames outlast the longest duration used, 0.5 s, which needs 30.
    h.step(20);
    c.check();
    // A leftover tween would go on writing to the scene that the next case uses.
    EXPECT_EQ(engine().tweens().count(), 0u);
  }
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
  float value = 0.0f;
  bool completed = false;
  Tween& t = Track(value, 10.0f, 1.0f).SetEase(Ease::kLinear).OnComplete([&] { completed = true; });
  const Ref<Tween> handle(&t);
  h.step(30);
  t.Kill();
  EXPECT_FALSE(handle);
  // No step has run since Kill, and the tween can still be asked for its state although the handle
  // is already false.
  EXPECT_FALSE(t.is_playing());
  const float stopped = value;
  h.step(60);
  EXPECT_EQ(value, stopped);
  // 30 of 60 frames on a linear ease from 0 to 10 lead to about 5, so Kill left the value where
  // the last update had put it.
  EXPECT_NEAR(stopped, 5.0f, 1e-3f);
  EXPECT_FALSE(completed);
}

TEST(TweenCases, KillWithCompleteJumpsToTheEnd) {
  struct Case {
    std::string name;
    int frames_before_kill;
    std::vector<std::string> expected;
  };
  // The delay is 0.5 s (30 frames).
  const std::vector<Case> cases = {
      {"running", 40, {"start@30", "complete@40"}},
      {"still waiting", 5, {"start@5", "complete@5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness local;
    Timeline events(local);
    float value = 0.0f;
    Tween& t = tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                   .SetDelay(0.5f)
                   .OnStart(events.Note("start"))
                   .OnComplete(events.Note("complete"));
    local.step(c.frames_before_kill);
    // Completing during the delay still reports the start first, in the frame of the kill, which
    // gives start@5 and complete@5.
    t.Kill(true);
    EXPECT_EQ(value, 10.0f);
    // Runs past frame 90, where the tween would have ended by itself, to show that nothing fires a
    // second time.
    local.step(90);
    EXPECT_EQ(events.events, c.expected);
  }
}

TEST(TweenCases, KillByTargetKillsOnlyThatTargetsTweens) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Harness local;
    GameObject* a = local.engine().CreateObject("A");
    GameObject* b = local.engine().CreateObject("B");
    const Ref<Tween> a_move(&tween::MoveX(a->transform(), 10, 1.0f));
    const Ref<Tween> a_scale(&tween::Scale(a->transform(), 3.0f, 1.0f));
    const Ref<Tween> b_move(&tween::MoveX(b->transform(), 10, 1.0f));
    local.step(10);
    // Returns how many tweens were killed: the move and the scale of A. The repeated call below
    // finds none left and returns 0.
    EXPECT_EQ(tween::Kill(*a, complete), 2);
    EXPECT_FALSE(a_move);
    EXPECT_FALSE(a_scale);
    EXPECT_TRUE(b_move);
    // After 10 of 60 frames the move is still short of its end, so x is exactly 10 only when the
    // kill also completes it.
    EXPECT_EQ(a->transform().position().x == 10.0f, complete);
    EXPECT_EQ(tween::Kill(*a, complete), 0);
    local.step(60);
    EXPECT_EQ(b->transform().position().x, 10.0f);
  }
}

TEST_F(TweenTest, KillingAndMakingTweensInsideCallbacksIsSafe) {
  float a = 0.0f;
  float b = 0.0f;
  // Assigned after killer is made, because the victim has to come later in the update order. The
  // killer's callback does not read it until frame 10.
  Tween* victim = nullptr;
  Ref<Tween> later;
  Tween& killer = Track(a, 1.0f, 1.0f).OnUpdate([&] {
    // Makes a tween while the updates of this frame are under way; it has to wait for the next
    // frame, hence the start in frame 6.
    if (FrameOf(h) == 5)
      later = &Track(a, 2.0f, 1.0f).OnStart(timeline.Note("later start"));
    if (FrameOf(h) == 10)
      victim->Kill();
  });
  int victim_updates = 0;
  victim = &Track(b, 1.0f, 1.0f).OnUpdate([&] { ++victim_updates; });

  float self = 0.0f;
  bool self_completed = false;
  Tween& quitter = Track(self, 1.0f, 1.0f).OnComplete([&] { self_completed = true; });
  // Set in a statement of its own, because the lambda uses the quitter reference, which is bound
  // only when the statement above has finished.
  quitter.OnUpdate([&] {
    if (FrameOf(h) == 3)
      quitter.Kill();
  });
  float finisher = 0.0f;
  int finisher_completions = 0;
  Tween& done = Track(finisher, 1.0f, 1.0f).OnComplete([&] { ++finisher_completions; });
  // Completes itself from within its own first update. The update still in progress must not
  // complete it again, so the counter has to stay at 1.
  done.OnUpdate([&] { done.Kill(true); });

  h.step(12);
  EXPECT_EQ(victim_updates, 9);  // killed in frame 10 before its turn came
  EXPECT_TRUE(killer.is_playing());
  EXPECT_FALSE(self_completed);
  EXPECT_EQ(finisher_completions, 1);
  EXPECT_EQ(finisher, 1.0f);
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"later start@6"}));
  EXPECT_TRUE(later);
}

TEST_F(TweenTest, TweenMadeInOnCompleteStartsNextFrame) {
  float value = 0.0f;
  // With duration 0 the first tween completes in frame 1. The second is made inside that tween
  // phase and so has its only update in frame 2, unlike a tween made in Update, which starts in
  // the same frame.
  Track(value, 1.0f, 0.0f).OnComplete([&] {
    Track(value, 2.0f, 0.0f).OnComplete(timeline.Note("second done"));
  });
  h.step(3);
  EXPECT_EQ(timeline.events, (std::vector<std::string>{"second done@2"}));
  EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, BadInputLogsAndFallsBack) {
  float value = 0.0f;
  // The negative duration and the NaN delay both become 0, so the tween still runs and brings
  // value to 1.
  Tween& t = Track(value, 1.0f, -2.0f).SetDelay(NAN);
  EXPECT_EQ(t.duration(), 0.0f);
  EXPECT_EQ(t.delay(), 0.0f);
  // Calling an empty std::function throws, so getting through the 70 frames below shows that
  // neither of these is called.
  tween::To(std::function<float()>{}, std::function<void(float)>{}, 1.0f, 1.0f);
  h.step(70);
  EXPECT_EQ(value, 1.0f);
  EXPECT_NE(h.log_text().find("tween::To needs a getter and a setter"), std::string::npos);
  EXPECT_NE(h.log_text().find("is not valid; using 0."), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
