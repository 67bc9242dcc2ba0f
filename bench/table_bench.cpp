// A whole auto-mode hand through the full "GameTest" scene in the headless harness: the rebet,
// the deal, the player's turn (a simple hit-to-17 player), the dealer, the result chips, the
// save step and the reset, about 8 s of game time at 60 frames per second. Target: at most 2 ms
// of CPU per hand, median.
#include <benchmark/benchmark.h>

#include "platform/engine/ui/button.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace {

using velmora::Game;

// Plays on until the hand in progress is settled and the next one is dealt. The objects are
// looked up once, so the harness's searches are not what is measured.
struct Player {
  engine::testing::Harness& h;
  Game* game = Game::Instance.get();
  engine::GameObject* insurance = h.find("InsurePanels");
  engine::GameObject* actions = h.find("ActionPanel");
  engine::Button* dont = h.find("Dont")->GetComponent<engine::Button>();
  engine::Button* hit = h.find("Hit")->GetComponent<engine::Button>();
  engine::Button* stay = h.find("Stay")->GetComponent<engine::Button>();

  bool PlayToTheNextDeal() {
    bool settled = false;
    return h.run_until(
        [&] {
          if (insurance->active_in_hierarchy())
            dont->Click();
          if (game->status == Game::Status::Ready && actions->active_in_hierarchy()) {
            (game->myScore < 17 ? hit : stay)->Click();
          }
          if (!settled)
            settled = game->myCards.empty() && game->status == Game::Status::Bet;
          return settled && game->myCards.size() == 2;
        },
        60.0);
  }
};

void BM_AutoModeHand(benchmark::State& state) {
  engine::testing::Harness h;
  h.prefs().SetInt(velmora::keys::kMoney, 10'000'000);
  h.load_scene("GameTest");
  h.step();
  h.run_until([&] { return h.is_active("Deal"); });
  h.click("Auto");
  h.click("chip2");
  h.advance(0.6);
  h.click("Deal");
  h.run_until([&] { return Game::Instance->myCards.size() == 2; });
  Player player{h};
  const float start = h.engine().time().time();
  int64_t hands = 0;
  for (auto _ : state) {
    ++hands;
    if (!player.PlayToTheNextDeal()) {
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
