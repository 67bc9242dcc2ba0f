// Drives the practice table's scene "Game" through the harness: crafted decks, clicks by name,
// waits on the table's own state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "legacy_table/Card2.hpp"
#include "legacy_table/Game2.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"
#include "shared/shoe.hpp"

namespace velmora::legacy_test {

using Status = Game2::Status;

// The table's deck as a crafted hand wants it: the deal takes the cards at places 0, 2, 4 and 6
// (player, dealer up, player, hole), so the draws sit at places 1, 3, 5 and from 7 on. A full
// deck follows, so no hand end reshuffles.
inline std::vector<std::string> CraftedDeck(const std::vector<std::string>& player,
                                            const std::vector<std::string>& dealer,
                                            const std::vector<std::string>& draws) {
  const std::vector<std::string> filler = FullShoe(1);
  size_t next_draw = 0, next_filler = 0;
  auto draw = [&]() {
    return next_draw < draws.size() ? draws[next_draw++] : filler[next_filler++];
  };
  std::vector<std::string> deck(7);
  deck[0] = player.at(0);
  deck[2] = dealer.at(0);
  deck[4] = player.at(1);
  deck[6] = dealer.at(1);
  for (size_t odd : {1u, 3u, 5u})
    deck[odd] = draw();
  while (next_draw < draws.size())
    deck.push_back(draws[next_draw++]);
  deck.insert(deck.end(), filler.begin() + static_cast<long>(next_filler), filler.end());
  return deck;
}

class LegacyTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  Game2& game() { return *Game2::Instance; }

  // Loads the table with a stored balance (none: the first visit's 250). With a balance, the
  // experience lies in a band that pays nothing, unless the test stored its own.
  void Open(int money = -1) {
    if (money >= 0) {
      h.prefs().SetInt(keys::kMoney, money);
      if (!h.prefs().HasKey(keys::kXp))
        h.prefs().SetInt(keys::kXp, 500);
    }
    ASSERT_TRUE(h.load_scene("Game"));
    h.step();
    ASSERT_TRUE(Game2::Instance);
  }

  // The next hand is dealt from `player`, `dealer` and then `draws`, every draw taking the top
  // card. (The scripted zeros also make every reshuffle threshold 9 while they last.)
  void Stack(const std::vector<std::string>& player, const std::vector<std::string>& dealer,
             const std::vector<std::string>& draws = {}) {
    game().CardDeck = CraftedDeck(player, dealer, draws);
    TopCardDraws();
  }

  void TopCardDraws(int count = 200) {
    for (int i = 0; i < count; ++i)
      h.engine().random().ScriptInts({0});
  }

  bool Until(const std::function<bool()>& predicate, double max_seconds = 30.0) {
    return h.run_until(predicate, max_seconds);
  }

  void BettingOpen() {
    ASSERT_TRUE(Until([&] { return h.is_active("BetPanel") && game().status == Status::Bet; }));
  }

  void Chip(int index) {
    BettingOpen();
    ASSERT_TRUE(h.click("chip" + std::to_string(index))) << "chip" << index;
  }

  void Deal() {
    BettingOpen();
    ASSERT_TRUE(h.click("Deal"));
  }

  // Places chips (in place of a rebet the hand end may have placed) and deals.
  void Bet(const std::vector<int>& chips) {
    BettingOpen();
    if (!chips.empty() && game().bet > 0) {
      ASSERT_TRUE(h.click("Clear"));
    }
    for (int chip : chips)
      Chip(chip);
    Deal();
  }

  // The player's turn: the action panel up and the status Ready.
  void Turn() {
    ASSERT_TRUE(
        Until([&] { return game().status == Status::Ready && h.is_active("ActionPanel"); }));
  }

  void Press(const std::string& button) {
    Turn();
    ASSERT_TRUE(h.click(button)) << button;
  }

  void Offered() {
    ASSERT_TRUE(Until([&] { return h.is_active("InsurePanels"); }, 10.0));
  }

  // The hand is over and the next betting phase has begun (the table cleared).
  void Settled() {
    ASSERT_TRUE(Until([&] { return game().status != Status::Bet; }, 5.0));
    ASSERT_TRUE(Until([&] { return game().status == Status::Bet && game().myCards.empty(); }));
  }

  // Waits until a result label or the status says the hand is decided.
  void Decided() {
    ASSERT_TRUE(Until([&] {
      const Status s = game().status;
      return s == Status::Win || s == Status::Lose || s == Status::Push ||
             !h.text("ResultText").empty();
    }));
  }

  int Stored(const char* key, int fallback = -12345) { return h.prefs().GetInt(key, fallback); }

  static std::vector<std::string> Names(const std::vector<engine::Ref<Card2>>& hand) {
    std::vector<std::string> names;
    for (const auto& card : hand)
      names.push_back(card ? card->card_id() : "?");
    return names;
  }
};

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
// buttons while the offer is up, the others on the player's turn). Returns once the hand is
// settled and the table cleared.
inline Seen PlayHand(engine::testing::Harness& h, const std::vector<std::string>& actions = {}) {
  Seen seen;
  auto note = [](std::vector<std::string>& list, const std::string& text) {
    if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end())
      list.push_back(text);
  };
  bool started = false;
  size_t next = 0;
  const bool done = h.run_until(
      [&] {
        Game2& game = *Game2::Instance;
        for (const char* name : {"ResultText", "ResultText1", "ResultText2"})
          note(seen.results, h.text(name));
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
          const bool ready = insurance ? h.is_active("InsurePanels")
                                       : game.status == Status::Ready && h.is_active("ActionPanel");
          if (ready && h.click(action))
            ++next;
        }
        return started && next == actions.size() && game.status == Status::Bet &&
               game.myCards.empty();
      },
      60.0);
  EXPECT_TRUE(done) << "the hand did not finish; " << next << " of " << actions.size()
                    << " actions taken";
  return seen;
}

}  // namespace velmora::legacy_test
