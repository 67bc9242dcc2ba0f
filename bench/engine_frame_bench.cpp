// One frame of a busy scene: 500 active behaviours, 200 running tweens, 100 waiting routines.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/testing/harness.hpp"

namespace {

// Update adds a single float, so the measured time is mostly the engine's own cost per behaviour
// rather than this body's.
class Spinner : public engine::Behaviour {
 public:
  void Update() override { angle_ += engine().time().delta_time(); }
  // Loops for good, one hour-long wait after another, so a started routine sits waiting instead of
  // ending between frames.
  engine::Routine Wander() {
    for (;;)
      co_await engine::Wait(3600.0f);
  }

 private:
  float angle_ = 0.0f;
};

// The loads overlap: spinners 0 to 99 carry a routine and a tween, 100 to 199 a tween, 200 to 499
// just their Update.
void BM_BusyFrame(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Engine& e = h.engine();
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* object = e.CreateObject("Spinner" + std::to_string(i));
    spinners.push_back(object->AddComponent<Spinner>());
  }
  h.step();
  for (int i = 0; i < 100; ++i)
    spinners[i]->StartRoutine(spinners[i]->Wander());
  for (int i = 0; i < 200; ++i) {
    engine::tween::Move(spinners[i]->transform(), {1.0f, 1.0f, 0.0f}, 3600.0f)
        .SetEase(engine::Ease::kInOutQuint);
  }
  h.step();
  for (auto _ : state)
    h.step();
  // Read after the timed loop, so these show what was still alive at the end.
  state.counters["tweens"] = static_cast<double>(e.tweens().count());
  state.counters["routines"] = static_cast<double>(e.routines().count());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
