// A whole auto-mode hand through the full "GameTest" scene in the headless harness: the rebet,
// the deal, the player's turn (a simple hit-to-17 player), the dealer, the result chips, the
// save step and the reset, about 8 s of game time at 60 frames per second. Target: at most 2 ms
// of CPU per hand, median.
#include <benchmark/benchmark.h>

#include "auto_table.hpp"

namespace {

void BM_AutoModeHand(benchmark::State& state) {
  engine::testing::Harness h;
  bench::AutoTable table(h);
  const float start = h.engine().time().time();
  int64_t hands = 0;
  for (auto _ : state) {
    ++hands;
    if (!table.PlayToTheNextDeal()) {
      state.SkipWithError("the table stalled");
      break;
    }
  }
  state.counters["game_s_per_hand"] =
      hands > 0 ? (h.engine().time().time() - start) / static_cast<double>(hands) : 0.0;
}

BENCHMARK(BM_AutoModeHand)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
