// Memory over a long session: 10,000 auto-mode hands at the "GameTest" table in the headless
// harness. Goal: the resident size (VmRSS) at the end stays within a few MB of the size after the
// first 100 hands: nothing grows with the hands played. The second run leaves the log capture
// off, which tells its share apart from the rest. Run one of them alone
// (--benchmark_filter=log_capture:0) for resident sizes untouched by the run before.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "auto_table.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/engine/log.hpp"

namespace {

constexpr int kWarmUpHands = 100;

// VmRSS of /proc/self/status, in MB.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// Heap bytes in use, in MB: unlike the resident size, it falls when memory is freed.
double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool Play(bench::AutoTable& table, int hands) {
  for (int i = 0; i < hands; ++i) {
    if (!table.PlayToTheNextDeal())
      return false;
  }
  return true;
}

// Arguments: the hands played, and whether the log capture stays on (as the harness has it).
void BM_MemorySoak(benchmark::State& state) {
  const int hands = static_cast<int>(state.range(0));
  const bool capture = state.range(1) != 0;
  for (auto _ : state) {
    engine::testing::Harness h;
    engine::Log::set_capture_enabled(capture);
    bench::AutoTable table(h);
    if (!Play(table, kWarmUpHands)) {
      state.SkipWithError("the table stalled");
      break;
    }
    const double warm = ResidentMegabytes();
    const double warm_heap = HeapMegabytes();
    if (!Play(table, hands - kWarmUpHands)) {
      state.SkipWithError("the table stalled");
      break;
    }
    const double end = ResidentMegabytes();
    const double end_heap = HeapMegabytes();
    engine::AudioSystem& audio = h.audio();
    state.counters["rss_after_100_MB"] = warm;
    state.counters["rss_at_end_MB"] = end;
    state.counters["growth_MB"] = end - warm;
    state.counters["heap_growth_MB"] = end_heap - warm_heap;
    state.counters["played_clips_kept"] = static_cast<double>(audio.played_clips().size());
    state.counters["audio_events_kept"] =
        audio.null_device() ? static_cast<double>(audio.null_device()->events().size()) : 0.0;
    state.counters["log_lines_kept"] = static_cast<double>(engine::Log::captured().size());
  }
  engine::Log::set_capture_enabled(true);
}

BENCHMARK(BM_MemorySoak)
    ->ArgNames({"hands", "log_capture"})
    ->Args({10'000, 1})
    ->Args({10'000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
