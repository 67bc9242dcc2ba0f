// Drives the "GameTest" scene through the harness: crafted shoes, clicks by name, waits on the
// table's own state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"
#include "shared/shoe.hpp"
#include "shared/stage_table.hpp"
#include "table/Card.hpp"
#include "table/Game.hpp"

namespace velmora::table_test {

using Status = Game::Status;

// Frame lengths a hand must play the same at: the 60 Hz frame, 30 Hz, a slow machine or a hitch,
// and the longest frame the desktop loop hands the engine.
inline const std::vector<int64_t> kFrameLengths = {engine::testing::kFrameMicros, 33333, 100000,
                                                   250000};

inline std::string FrameName(int64_t micros) {
  return std::to_string(micros / 1000) + "ms";
}

// A table of cases (each with a `name`), every one played at every frame length.
template <class Case, size_t N>
auto AtEveryFrameLength(const Case (&cases)[N]) {
  return ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(kFrameLengths));
}

template <class Case>
std::string CaseAndFrameName(const ::testing::TestParamInfo<std::tuple<Case, int64_t>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + FrameName(std::get<1>(info.param));
}

inline std::vector<std::string> CardNames(const std::vector<engine::Ref<Card>>& hand) {
  std::vector<std::string> names;
  for (const auto& card : hand)
    names.push_back(card ? card->card_id() : "?");
  return names;
}

class TableTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  Game& game() { return *Game::Instance; }

  // The shoe of `stage` starts with `first` (dealt in order once DeckRamdom is 1: player, dealer
  // up, player, dealer hole, then every later draw); full decks follow so no reshuffle is due.
  void Shoe(int stage, std::vector<std::string> first, int filler_decks = 2) {
    std::vector<std::string> shoe = std::move(first);
    for (const std::string& id : FullShoe(filler_decks))
      shoe.push_back(id);
    h.save_package().Save(keys::ShoeKey(stage), shoe);
  }

  // Keeps the level and mission popups out of the table's own tests: level 30 needs more
  // experience than any test plays, and the mission ladder rests on its last rung.
  void KeepProgressionAside() {
    h.prefs().SetInt(keys::kLevel, 30);
    h.prefs().SetInt(keys::kMissionValue, 11);
  }

  // Loads the table with a stored balance and stage and makes every draw take the first card.
  void Open(int stage = 0, int money = 1000) {
    h.prefs().SetInt(keys::kStage, stage);
    h.prefs().SetInt(keys::kMoney, money);
    KeepProgressionAside();
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    ASSERT_TRUE(Game::Instance);
    game().DeckRamdom = 1;
  }

  bool Until(const std::function<bool()>& predicate, double max_seconds = 30.0) {
    return h.run_until(predicate, max_seconds);
  }

  // Chip `index` once, then lets the 0.5 s chip pause pass.
  void Chip(int index) {
    ASSERT_TRUE(Until([&] { return game().status == Status::Bet && h.is_active("chip0"); }));
    ASSERT_TRUE(h.click("chip" + std::to_string(index)));
    h.advance(0.55);
  }

  void Deal() {
    ASSERT_TRUE(Until([&] { return h.is_active("Deal") && game().status == Status::Bet; }));
    ASSERT_TRUE(h.click("Deal"));
  }

  // Waits for the player's turn (the action panel up and the status Ready).
  void Turn() {
    ASSERT_TRUE(
        Until([&] { return game().status == Status::Ready && h.is_active("ActionPanel"); }));
  }

  void Press(const std::string& button) {
    Turn();
    ASSERT_TRUE(h.click(button)) << button;
  }

  // Waits until the hand is over and the table is back at betting with an empty table.
  void Settled() {
    ASSERT_TRUE(Until([&] { return game().status != Status::Bet; }, 5.0));
    ASSERT_TRUE(Until([&] { return game().status == Status::Bet && game().myCards.empty(); }));
  }

  // The next betting phase is open (the rebet, if any, is placed).
  void BettingOpen() {
    ASSERT_TRUE(Until([&] { return h.is_active("BetPanel") && game().status == Status::Bet; }));
  }

  bool Played(const std::string& clip) {
    const auto clips = h.played_clips();
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }

  int Stored(const char* key, int fallback = -12345) { return h.prefs().GetInt(key, fallback); }

  std::vector<std::string> Names(const std::vector<engine::Ref<Card>>& hand) {
    return CardNames(hand);
  }
};

}  // namespace velmora::table_test

namespace velmora::table_test {

// What a hand showed on the way: every distinct text of the result and bust labels, in the order
// they first appeared.
struct Seen {
  std::vector<std::string> results;
  std::vector<std::string> busts;
  bool insurance_offered = false;
  size_t dealer_cards = 0;
  size_t player_cards = 0;
};

// Plays the dealt hand to its end: each action is clicked as soon as it can be (the insurance
// buttons while the offer is up, the others on the player's turn), and the labels are noted on
// the way. Returns once the hand is settled and the table cleared.
inline Seen PlayHand(engine::testing::Harness& h, const std::vector<std::string>& actions = {}) {
  Seen seen;
  auto note = [](std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) {
      list.push_back(text);
    }
  };
  bool started = false;
  size_t next = 0;
  const bool done = h.run_until(
      [&] {
        Game& game = *Game::Instance;
        for (const char* name : {"ResultText", "ResultText1", "ResultText2"}) {
          note(seen.results, h.text(name));
        }
        for (const char* name : {"BustText", "BustText1", "BustText2"})
          note(seen.busts, h.text(name));
        if (h.is_active("InsurePanels"))
          seen.insurance_offered = true;
        if (!game.myCards.empty()) {
          started = true;
          seen.dealer_cards = game.computerCards.size();
          seen.player_cards = game.myCards.size() + game.myCards2.size();
        }
        if (next < actions.size()) {
          const std::string& action = actions[next];
          const bool insurance = action == "Insure" || action == "Dont";
          const bool ready = insurance
                                 ? h.is_active("InsurePanels")
                                 : game.status == Game::Status::Ready && h.is_active("ActionPanel");
          if (ready && h.click(action))
            ++next;
        }
        return started && next == actions.size() && game.status == Game::Status::Bet &&
               game.myCards.empty();
      },
      60.0);
  EXPECT_TRUE(done) << "the hand did not finish; " << next << " of " << actions.size()
                    << " actions taken";
  return seen;
}

}  // namespace velmora::table_test
