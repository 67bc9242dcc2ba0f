// Hands following one another in automatic mode, with a player that hits, stands, doubles,
// splits and takes insurance every other time it is offered. After every hand an oracle written
// here from this table's rules (not from its code) works out the balance change from the hand's
// cards, stakes and actions; the deal's fixed places, the deck, the reshuffle rule and the
// dealer's play are checked too.
#include "legacy_fixture.hpp"

#include <cstdio>
#include <map>

#include "legacy_table/LegacyDeck.hpp"
#include "platform/engine/ui/button.hpp"
#include "shared/card_id.hpp"

namespace velmora::legacy_test {
namespace {

int Value(const std::string& id) {
  const std::string_view rank = RankOf(id);
  if (rank == "J" || rank == "Q" || rank == "K")
    return 10;
  return std::stoi(std::string(rank));
}

// The best total: an ace counts 11 where that stays at 21 or below.
int Best(const std::vector<std::string>& cards) {
  int total = 0;
  bool ace = false;
  for (const std::string& id : cards) {
    total += Value(id);
    ace = ace || Value(id) == 1;
  }
  return ace && total + 10 <= 21 ? total + 10 : total;
}

bool Natural(const std::vector<std::string>& cards) {
  return cards.size() == 2 && Best(cards) == 21;
}

struct HandRecord {
  std::vector<std::string> first, second, dealer;  // second: split hand 2
  std::vector<std::string> deck_before;
  int64_t stake = 0;
  bool insured = false, split = false, doubled = false;
};

// What the hand did to the balance.
int64_t Oracle(const HandRecord& r) {
  const int64_t b = r.stake;
  const bool dealer_natural = Natural({r.dealer[0], r.dealer[1]});
  if (!r.split && Natural(r.first))
    return dealer_natural ? 0 : b + b * 5 / 10;
  // Insurance costs half the bet; against a dealer natural it pays back the whole bet.
  const int64_t insurance = r.insured ? (dealer_natural ? b - b / 2 : -(b / 2)) : 0;
  if (dealer_natural)
    return -b + insurance;
  const int dealer = Best(r.dealer);
  auto settle = [dealer](const std::vector<std::string>& hand, int64_t stake) -> int64_t {
    const int player = Best(hand);
    if (player > 21)
      return -stake;
    if (dealer > 21 || player > dealer)
      return stake;
    return player == dealer ? 0 : -stake;
  };
  if (r.split)
    return settle(r.first, b) + settle(r.second, b) + insurance;
  return settle(r.first, r.doubled ? 2 * b : b) + insurance;
}

// The dealer stands on two cards against naturals and against player hands of 21 or more;
// otherwise it drew at 16 or less and stood on every 17.
void CheckDealerPlay(const HandRecord& r) {
  const bool naturals = (!r.split && Natural(r.first)) || Natural({r.dealer[0], r.dealer[1]});
  const bool nothing_to_beat =
      r.split ? Best(r.first) >= 21 && Best(r.second) >= 21 : Best(r.first) >= 21;
  if (naturals || nothing_to_beat) {
    EXPECT_EQ(r.dealer.size(), 2u);
    return;
  }
  for (size_t n = 2; n < r.dealer.size(); ++n)
    EXPECT_LE(Best({r.dealer.begin(), r.dealer.begin() + static_cast<long>(n)}), 16);
  EXPECT_GE(Best(r.dealer), 17);
}

// The deal takes places 0, 2, 4 and 6 of the deck: player, dealer up, player, hole.
void CheckDeal(const HandRecord& r) {
  const std::vector<std::string>& d = r.deck_before;
  ASSERT_GE(d.size(), 7u);
  const std::vector<std::string> first_two{r.first[0], r.split ? r.second[0] : r.first[1]};
  EXPECT_EQ(first_two, (std::vector<std::string>{d[0], d[4]}));
  EXPECT_EQ(r.dealer[0], d[2]);
  EXPECT_EQ(r.dealer[1], d[6]);
}

// Every card of the hand left the deck; a deck that ran out took whole fresh decks.
void CheckDeck(const HandRecord& r, const std::vector<std::string>& after) {
  std::map<std::string, int> count;
  for (const std::string& id : r.deck_before)
    ++count[id];
  size_t drawn = 0;
  for (const auto* cards : {&r.first, &r.second, &r.dealer}) {
    for (const std::string& id : *cards) {
      --count[id];
      ++drawn;
    }
  }
  for (const std::string& id : after)
    --count[id];
  const int64_t added = int64_t(after.size()) + int64_t(drawn) - int64_t(r.deck_before.size());
  ASSERT_EQ(added % 52, 0) << "cards came from nowhere";
  for (const auto& [id, left] : count)
    EXPECT_EQ(left, -added / 52) << id;
}

class Soak : public LegacyTest {
 protected:
  struct Coverage {
    int splits = 0, doubles = 0, insured = 0, naturals = 0, dealer_naturals = 0;
    int reshuffles = 0, dealer_busts = 0, busts = 0;
  } seen;

  bool PlayHands(int hands) {
    engine::GameObject* insurance = h.find("InsurePanels");
    engine::GameObject* actions = h.find("ActionPanel");
    auto click = [this](const char* name) {
      h.find(name)->GetComponent<engine::Button>()->Click();
    };
    int settled = 0, insurance_offers = 0, decisions = 0;
    bool in_hand = false;
    int64_t before = 0;
    std::vector<std::string> deck_after_last;
    HandRecord record;
    return h.run_until(
        [&] {
          Game2& g = game();
          if (!in_hand && g.status == Status::Wait && g.myCards.empty()) {
            // Dealt just now; the cards come in 0.5 s.
            in_hand = true;
            record = HandRecord{};
            record.stake = g.bet;
            record.deck_before = g.CardDeck;
            before = int64_t{g.myMoney} + g.bet;
            if (!deck_after_last.empty()) {
              // A deck below the threshold drawn (9 to 14) is replaced by a fresh one.
              const bool fresh = g.CardDeck == LegacyFreshDeck();
              const size_t left = deck_after_last.size();
              if (left < 9) {
                EXPECT_TRUE(fresh) << left << " cards were left";
              } else if (left >= 15) {
                EXPECT_FALSE(fresh) << left << " cards were left";
              }
              if (!fresh) {
                EXPECT_EQ(g.CardDeck, deck_after_last);
              }
              seen.reshuffles += fresh;
            }
          }
          if (in_hand && !g.myCards.empty()) {
            record.first = Names(g.myCards);
            record.second = Names(g.myCards2);
            record.dealer = Names(g.computerCards);
            record.split = record.split || g.Split != 0;
          }
          if (insurance->active_in_hierarchy()) {
            record.insured = ++insurance_offers % 2 == 0;
            click(record.insured ? "Insure" : "Dont");
          }
          if (g.status == Status::Ready && actions->active_in_hierarchy())
            Decide(record, ++decisions, click);
          if (in_hand && g.myCards.empty() && g.status == Status::Bet) {
            in_hand = false;
            ++settled;
            EXPECT_EQ(int64_t{g.myMoney} - before, Oracle(record))
                << "hand " << settled << ": " << ::testing::PrintToString(record.first) << " "
                << ::testing::PrintToString(record.second) << " vs "
                << ::testing::PrintToString(record.dealer);
            CheckDealerPlay(record);
            CheckDeal(record);
            CheckDeck(record, g.CardDeck);
            deck_after_last = g.CardDeck;
            seen.splits += record.split;
            seen.doubles += record.doubled;
            seen.insured += record.insured;
            seen.naturals += !record.split && Natural(record.first);
            seen.dealer_naturals += Natural({record.dealer[0], record.dealer[1]});
            seen.dealer_busts += Best(record.dealer) > 21;
            seen.busts += Best(record.first) > 21 || (record.split && Best(record.second) > 21);
          }
          return settled >= hands || ::testing::Test::HasFailure();
        },
        hands * 40.0);
  }

  // Split pairs two times in three, double 10 and 11, hit below 17, stand otherwise.
  template <class Click>
  void Decide(HandRecord& record, int decision, Click& click) {
    Game2& g = game();
    const std::vector<std::string> cards = Names(g.Split == 2 ? g.myCards2 : g.myCards);
    const int total = Best(cards);
    if (g.Split == 0 && cards.size() == 2 && Value(cards[0]) == Value(cards[1]) &&
        decision % 3 != 0) {
      click("Split");
      return;
    }
    if (g.Split == 0 && cards.size() == 2 && (total == 10 || total == 11)) {
      click("Double");
      record.doubled = true;
      return;
    }
    click(total < 17 ? "Hit" : "Stay");
  }
};

TEST_F(Soak, TwoHundredAutomaticHandsKeepTheBalanceExact) {
  h.prefs().SetInt(keys::kXp, 10'000);  // past the bands: no level reward in the balance
  Open(10'000'000);
  ASSERT_TRUE(h.click("Auto"));
  Bet({4});
  EXPECT_TRUE(PlayHands(200));
  std::printf(
      "splits %d doubles %d insured %d naturals %d dealer naturals %d reshuffles %d "
      "dealer busts %d busts %d\n",
      seen.splits, seen.doubles, seen.insured, seen.naturals, seen.dealer_naturals, seen.reshuffles,
      seen.dealer_busts, seen.busts);
  for (const int kind : {seen.splits, seen.doubles, seen.insured, seen.naturals,
                         seen.dealer_naturals, seen.reshuffles, seen.dealer_busts, seen.busts}) {
    EXPECT_GT(kind, 0);
  }
  EXPECT_EQ(Stored(keys::kMoney), game().myMoney);
  // Every hand's stake, doubled ones counted doubled.
  EXPECT_EQ(Stored(keys::kXp), 10'000 + 200 * 100 + seen.doubles * 100);
}

}  // namespace
}  // namespace velmora::legacy_test
