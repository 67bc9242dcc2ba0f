/*
 * Checks what one Harness step does to the engine: the order of its phases, how time advances, and
 * when input and work queued from outside become visible. A test builds its own Harness, sets
 * something up between frames, steps, and reads the result, so most expectations are about the
 * frame on which an effect shows. The last test covers the log capture, which several threads
 * write to at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Writes into one journal from every phase, to check the order of one frame.
class PhaseRecorder : public Behaviour {
 public:
  // Must be set before `armed`, since the hooks use it without a null check once armed.
  std::vector<std::string>* journal = nullptr;
  // Keeps the hooks silent during the first step, so the journal holds a single frame.
  bool armed = false;

  void Update() override {
    if (!armed)
      return;
    journal->push_back("Update");
    // Runs at once up to its EndOfFrame wait, so its journal entry lands after LateUpdate although
    // it starts inside Update.
    StartRoutine(EndOfFrameStep());
  }
  void LateUpdate() override {
    if (armed)
      journal->push_back("LateUpdate");
  }
  Routine WaitStep() {
    co_await NextFrame();
    journal->push_back("routine");
  }
  Routine EndOfFrameStep() {
    co_await EndOfFrame();
    journal->push_back("end of frame");
  }
  void OnDestroy() override {
    if (armed)
      journal->push_back("destroy");
  }
};

TEST(FrameTest, PhasesRunInOrder) {
  Harness h;
  std::vector<std::string> journal;
  auto* recorder = h.engine().CreateObject("Recorder")->AddComponent<PhaseRecorder>();
  recorder->journal = &journal;
  h.step();
  recorder->armed = true;
  h.engine().main_thread().Post([&] { journal.push_back("posted"); });
  // Suspends at NextFrame straight away and so resumes in the routine phase of the step below.
  recorder->StartRoutine(recorder->WaitStep());
  recorder->Invoke("Invoke", 0.0f, [&] { journal.push_back("invoke"); });
  // Requested before the frame, yet the object still gets its Update, routine, invoke and
  // LateUpdate: the removal waits until after the end-of-frame routines.
  h.engine().Destroy(&recorder->game_object());
  h.engine().RegisterScene("Next", 9, [&](Engine&) { journal.push_back("scene load"); });
  h.engine().LoadScene("Next");
  h.step();
  // The calls above are made in a different order from this one, so the sequence comes from the
  // frame's phases and not from the order of the requests.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"posted", "Update", "routine", "invoke", "LateUpdate",
                                      "end of frame", "destroy", "scene load"}));
}

TEST(FrameTest, TimeIsExactAndScaled) {
  Harness h;
  h.step(60);
  EXPECT_EQ(h.engine().time().now_us(), 60 * kFrameMicros);
  EXPECT_EQ(h.engine().time().frame_count(), 60);
  h.engine().time().set_time_scale(0.0f);
  h.step(10);
  // A time scale of zero freezes the scaled clock over all ten frames, while the unscaled delta
  // stays positive for code that must run during a pause.
  EXPECT_EQ(h.engine().time().now_us(), 60 * kFrameMicros);
  EXPECT_FLOAT_EQ(h.engine().time().delta_time(), 0.0f);
  EXPECT_GT(h.engine().time().unscaled_delta_time(), 0.0f);
}

TEST(FrameTest, WallClockIsSettableBothWays) {
  Harness h;
  EXPECT_EQ(h.engine().wall_clock().UtcTicks(), kDefaultStartTicks);
  h.clock().AdvanceSeconds(-3600);
  // A tick is 100 ns, so 3600 s is 3600 * 10,000,000 = 36,000,000,000 ticks.
  EXPECT_EQ(h.engine().wall_clock().UtcTicks(), kDefaultStartTicks - 36000000000LL);
  h.clock().Set(5);
  EXPECT_EQ(h.engine().wall_clock().UtcTicks(), 5);
}

TEST(FrameTest, SystemWallClockCountsFromYearOne) {
  // 2020-01-01 is 637134336000000000 ticks; now is later.
  EXPECT_GT(SystemWallClock().UtcTicks(), 637134336000000000LL);
}

TEST(FrameTest, MainThreadQueueRunsWorkFromOtherThreadsNextFrame) {
  Harness h;
  int value = 0;
  std::thread worker([&] { h.engine().main_thread().Post([&] { value = 42; }); });
  // Joining first guarantees that the work is queued before the value is read and the frame is
  // stepped.
  worker.join();
  EXPECT_EQ(value, 0);  // never inside the call that posted
  h.step();
  EXPECT_EQ(value, 42);
}

TEST(FrameTest, KeysAreDownForOneFrame) {
  Harness h;
  struct KeyWatcher : Behaviour {
    int downs = 0;
    int ups = 0;
    void Update() override {
      // Adds the bool as 0 or 1, so the counter holds the number of frames on which the key read
      // as down.
      downs += engine().input().GetKeyDown(Key::kSpace);
      ups += engine().input().GetKeyUp(Key::kSpace);
    }
  };
  auto* watcher = h.engine().CreateObject("Keys")->AddComponent<KeyWatcher>();
  h.step();
  h.press_key(Key::kSpace);
  // Three frames for one press: a key state that lasted longer than a frame would count more than
  // once.
  h.step(3);
  EXPECT_EQ(watcher->downs, 1);
  EXPECT_EQ(watcher->ups, 1);
}

TEST(FrameTest, TouchesHavePhases) {
  Harness h;
  Input& input = h.engine().input();
  input.QueueTouch({0, {10, 20}, TouchPhase::kBegan});
  h.step();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kBegan);
  // With no new event the touch is kept and turns from began to stationary.
  h.step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kStationary);
  input.QueueTouch({0, {10, 20}, TouchPhase::kEnded});
  h.step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kEnded);
  // An ended touch stays readable for one frame, then leaves the list.
  h.step();
  EXPECT_EQ(input.touch_count(), 0);
}

TEST(FrameTest, ApplicationSettingsAreSettable) {
  Harness h(HarnessOptions{.platform = RuntimePlatform::kAndroid});
  EXPECT_TRUE(h.engine().application().is_android());
  EXPECT_EQ(h.engine().application().version(), VELMORA_VERSION);
  EXPECT_EQ(h.engine().application().data_folder(), h.data_dir());
  h.set_reachability(NetworkReachability::kNotReachable);
  EXPECT_EQ(h.engine().application().reachability(), NetworkReachability::kNotReachable);
  h.engine().screen().SetResolution(720, 1760, false);
  EXPECT_EQ(h.engine().screen().width(), 720);
  EXPECT_EQ(h.engine().screen().safe_area(), (Rect{0, 0, 720, 1760}));
}

TEST(LogTest, CaptureKeepsExactTextsFromManyThreads) {
  Harness h;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i)
        Log::Info("미션 완료");
    });
  }
  for (auto& thread : threads)
    thread.join();
  Log::Warning("x does not exist in the playlist.");
  const auto lines = Log::captured();
  // 4 threads * 100 lines + 1 warning = 401, so no line is lost and none was captured beforehand.
  // The threads are joined before the warning, which makes it the last line.
  ASSERT_EQ(lines.size(), 401u);
  // All the threads write the same text, so the first line is known whichever thread won.
  EXPECT_EQ(lines[0].text, "미션 완료");
  EXPECT_EQ(lines.back().level, LogLevel::kWarning);
  EXPECT_EQ(lines.back().text, "x does not exist in the playlist.");
}

}  // namespace
}  // namespace engine::testing
