/*
 * Checks the coroutines that a Behaviour runs: when they resume, in what order, and what ends them
 * early. Runner offers small routines that log to `steps`, and the tests start them, step the
 * Harness and compare. Counted guards inside some routines show when a coroutine frame is really
 * destroyed, through a static counter and an optional order list. That static state is shared by
 * all the tests, so each must leave the count at zero and the list pointer null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Counts live instances, so tests can see locals' destructors run.
struct Counted {
  static inline int alive = 0;
  // Points to a local vector of the running test, so it must be null again before that vector goes
  // away.
  static inline std::vector<std::string>* order = nullptr;
  std::string tag;
  explicit Counted(std::string t) : tag(std::move(t)) { ++alive; }
  ~Counted() {
    --alive;
    if (order)
      order->push_back(tag);
  }
};

class Runner : public Behaviour {
 public:
  std::vector<std::string> steps;
  int64_t resumed_frame = -1;

  Routine Steps(float wait) {
    steps.push_back("first");
    co_await Wait(wait);
    resumed_frame = engine().time().frame_count();
    steps.push_back("second");
  }
  // The name is taken by value because it is used again after the wait; the coroutine frame keeps
  // its own copy, while a reference to the caller's temporary would dangle.
  Routine Child(std::string name) {
    // Lives in the coroutine frame, so it is destroyed when the routine ends and also when it is
    // stopped in the middle of a wait.
    Counted guard("child");
    steps.push_back(name + " begins");
    co_await Wait(0.1f);
    steps.push_back(name + " ends");
  }
  Routine Parent() {
    Counted guard("parent");
    steps.push_back("parent begins");
    co_await Child("a");
    co_await Child("b");
    steps.push_back("parent ends");
  }
  // Never ends by itself, so its guard can only go when something stops the routine.
  Routine Forever() {
    Counted guard("forever");
    for (;;)
      co_await NextFrame();
  }
  Routine ZeroWaits(int count) {
    for (int i = 0; i < count; ++i)
      co_await Wait(0.0f);
    steps.push_back("done");
  }
  // Builds a chain of `depth` nested awaits that never waits for a frame.
  Routine Immediate(int depth) {
    if (depth > 0)
      co_await Immediate(depth - 1);
    co_return;
  }
  Routine ManyImmediateChildren(int count) {
    for (int i = 0; i < count; ++i)
      co_await Immediate(0);
    steps.push_back("children done");
  }
  Routine EndOfFrameStep() {
    steps.push_back("before");
    co_await EndOfFrame();
    steps.push_back("end of frame " + std::to_string(engine().time().frame_count()));
  }
  // Only the pointer is copied into the frame, so the flag itself must live until the routine has
  // finished or been stopped.
  Routine UntilStep(const bool* flag) {
    co_await Until([flag] { return *flag; });
    steps.push_back("until");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Harness h;
  Runner* runner = nullptr;
  void SetUp() override {
    runner = h.engine().CreateObject("Runner")->AddComponent<Runner>();
    h.step();
  }
};

TEST_F(RoutineTest, StartRunsSynchronouslyToFirstSuspension) {
  runner->StartRoutine(runner->Steps(1.0f));
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"first"}));
}

struct WaitCase {
  float seconds;
  int frames;  // frames after the start at which the routine resumes
};

class WaitFrames : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrames, ResumesOnExactFrame) {
  const int64_t start = h.engine().time().frame_count();
  runner->StartRoutine(runner->Steps(GetParam().seconds));
  // Stops one frame short, so that a routine that resumes early and one that resumes late fail on
  // different checks.
  h.step(GetParam().frames - 1);
  EXPECT_EQ(runner->steps.size(), 1u) << "resumed early";
  h.step();
  ASSERT_EQ(runner->steps.size(), 2u) << "resumed late";
  EXPECT_EQ(runner->resumed_frame - start, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitFrames,
                         ::testing::Values(WaitCase{0.0f, 1}, WaitCase{0.3f, 18},
                                           WaitCase{0.5f, 30}, WaitCase{1.0f, 60},
                                           WaitCase{0.01f, 1}, WaitCase{0.02f, 2},
                                           WaitCase{2.5f, 150}));

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
  h.engine().time().set_time_scale(0.5f);
  runner->StartRoutine(runner->Steps(0.5f));
  // At half speed, 0.5 s of scaled time takes 1 s of frames, which is 60 and not 30.
  h.step(59);
  EXPECT_EQ(runner->steps.size(), 1u);
  h.step();
  EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndInOrder) {
  std::vector<std::string> order;
  Counted::order = &order;
  runner->StartRoutine(runner->Parent());
  // The two children wait 0.1 s each, one after the other, so 0.5 s covers the whole chain.
  h.advance(0.5);
  Counted::order = nullptr;
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begins", "a begins", "a ends",
                                                     "b begins", "b ends", "parent ends"}));
  // Each child's locals are gone before the parent goes on, and the parent's own guard goes last.
  EXPECT_EQ(order, (std::vector<std::string>{"child", "child", "parent"}));
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, StoppingTheRootDestroysTheWholeChain) {
  std::vector<std::string> order;
  Counted::order = &order;
  RoutineHandle handle = runner->StartRoutine(runner->Parent());
  // The parent has already run into its first child, and both frames are now suspended.
  EXPECT_EQ(Counted::alive, 2);
  runner->StopRoutine(handle);
  Counted::order = nullptr;
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));  // innermost first
  h.advance(1.0);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begins", "a begins"}));
}

TEST_F(RoutineTest, DeactivationStopsButDisablingDoesNot) {
  runner->StartRoutine(runner->Forever());
  runner->set_enabled(false);
  h.step(3);
  EXPECT_EQ(Counted::alive, 1);
  runner->set_enabled(true);
  runner->game_object().SetActive(false);
  // No step in between: the routine is destroyed inside SetActive.
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, DeactivatingAParentStopsAChildObjectsRoutines) {
  GameObject* parent = h.engine().CreateObject("Parent");
  runner->game_object().SetParent(parent);
  runner->StartRoutine(runner->Forever());
  parent->SetActive(false);
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, DestroyStopsRoutines) {
  runner->StartRoutine(runner->Forever());
  h.engine().Destroy(&runner->game_object());
  // Destruction is deferred, so the routine goes with its object during this step.
  h.step();
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RoutineTest, StartingOnInactiveObjectLogsAndDoesNothing) {
  runner->game_object().SetActive(false);
  RoutineHandle handle = runner->StartRoutine(runner->Steps(0.0f));
  EXPECT_FALSE(handle);
  // Calling Steps() only creates the routine; its body does not begin until it is started, so a
  // refused start leaves no trace in `steps`.
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_NE(h.log_text().find("inactive"), std::string::npos);
}

TEST_F(RoutineTest, AMillionZeroWaitsNeitherGrowTheStackNorLeak) {
  runner->StartRoutine(runner->ZeroWaits(1000000));
  // Each zero wait costs one frame, hence as many steps as waits.
  h.step(1000000);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"done"}));
  // Children that finish at once hand control back by symmetric transfer: no stack growth.
  runner->StartRoutine(runner->ManyImmediateChildren(1000000));
  runner->StartRoutine(runner->Immediate(1000));
  // No step was needed, as neither routine waits for a frame, and Immediate logs nothing, so this
  // is still the last entry.
  EXPECT_EQ(runner->steps.back(), "children done");
  EXPECT_EQ(h.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
  runner->StartRoutine(runner->EndOfFrameStep());
  const int64_t frame = h.engine().time().frame_count();
  h.step();
  // Started between frames, so the end of frame it waits for is that of the next step.
  EXPECT_EQ(runner->steps.back(), "end of frame " + std::to_string(frame + 1));
}

TEST_F(RoutineTest, UntilResumesOnceThePredicateHolds) {
  bool flag = false;
  runner->StartRoutine(runner->UntilStep(&flag));
  h.step(5);
  EXPECT_TRUE(runner->steps.empty());
  flag = true;
  // The flag was set between frames; the predicate is tested again in this step.
  h.step();
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, DueRoutinesRunInStartOrder) {
  Runner* second = h.engine().CreateObject("Second")->AddComponent<Runner>();
  h.step();
  std::vector<std::string> order;
  struct Recorder : Behaviour {
    std::vector<std::string>* order;
    Routine Tag(std::string tag) {
      co_await Wait(0.1f);
      order->push_back(tag);
    }
  };
  auto* a = second->game_object().AddComponent<Recorder>();
  auto* b = runner->game_object().AddComponent<Recorder>();
  a->order = b->order = &order;
  // Starts alternate between two objects, so running the routines object by object would give a
  // different order.
  b->StartRoutine(b->Tag("first"));
  a->StartRoutine(a->Tag("second"));
  b->StartRoutine(b->Tag("third"));
  h.advance(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineStopsAtItsNextSuspension) {
  struct SelfStopper : Behaviour {
    int steps = 0;
    Routine Run() {
      ++steps;
      // The routine is running its own code at this point, so it carries on to its next co_await,
      // and nothing after that runs.
      StopAllRoutines();
      co_await NextFrame();
      ++steps;
    }
  };
  auto* stopper = runner->game_object().AddComponent<SelfStopper>();
  stopper->StartRoutine(stopper->Run());
  h.step(3);
  EXPECT_EQ(stopper->steps, 1);
  EXPECT_EQ(h.engine().routines().count(), 0u);
}

}  // namespace
}  // namespace engine::testing
