// Hands following one another from a seeded, randomly drawn shoe, with a player that hits,
// stands, doubles, splits, surrenders and takes insurance. After every hand an oracle written
// here from the rules of the game (not from the table's code) computes the balance change from
// the hand's cards, stakes and actions, and the shoe and the running count are checked too.
#include "table_fixture.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "lobby/MissionManager.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/label.hpp"
#include "shared/card_id.hpp"
#include "shared/hi_lo.hpp"
#include "table/DealerStage.hpp"

namespace velmora::table_test {
namespace {

// The best total of a hand: aces count 11 where that stays at 21 or below.
int Best(const std::vector<std::string>& cards) {
  int total = 0;
  bool ace = false;
  for (const std::string& id : cards) {
    const std::string_view rank = RankOf(id);
    if (rank == "1") {
      ace = true;
      total += 1;
    } else if (rank == "J" || rank == "Q" || rank == "K") {
      total += 10;
    } else {
      total += std::stoi(std::string(rank));
    }
  }
  return ace && total + 10 <= 21 ? total + 10 : total;
}

int Value(const std::string& id) {
  const std::string_view rank = RankOf(id);
  if (rank == "J" || rank == "Q" || rank == "K")
    return 10;
  return std::stoi(std::string(rank));
}

struct HandRecord {
  std::vector<std::string> first, second, dealer;  // second: the split's second hand
  int64_t stake = 0;                               // the bet at the deal
  bool insured = false, surrendered = false, split = false;
  bool doubled_first = false, doubled_second = false;
};

// What the hand should have done to the balance.
int64_t Oracle(const HandRecord& r) {
  const int64_t b = r.stake;
  const bool player_natural = !r.split && r.first.size() == 2 && Best(r.first) == 21;
  const bool dealer_natural = r.dealer.size() >= 2 && Best({r.dealer[0], r.dealer[1]}) == 21;
  // Insurance costs half the bet and pays it back with 2:1 on a dealer natural.
  const int64_t insurance = r.insured ? (dealer_natural ? b : -(b / 2)) : 0;
  if (player_natural)
    return dealer_natural ? 0 : b * 3 / 2;
  if (dealer_natural)
    return -b + insurance;
  if (r.surrendered)
    return -(b - b / 2) + insurance;
  const int dealer = Best(r.dealer);
  auto settle = [dealer](const std::vector<std::string>& hand, int64_t stake) -> int64_t {
    const int player = Best(hand);
    if (player > 21)
      return -stake;
    if (dealer > 21 || player > dealer)
      return stake;
    return player == dealer ? 0 : -stake;
  };
  int64_t net = settle(r.first, r.doubled_first ? 2 * b : b);
  if (r.split)
    net += settle(r.second, r.doubled_second ? 2 * b : b);
  return net + insurance;
}

// The dealer drew while at 16 or less and stood on every 17, unless no player hand was left.
void CheckDealerPlay(const HandRecord& r) {
  const bool player_natural = !r.split && r.first.size() == 2 && Best(r.first) == 21;
  const bool dealer_natural = Best({r.dealer[0], r.dealer[1]}) == 21;
  const bool all_bust = Best(r.first) > 21 && (!r.split || Best(r.second) > 21);
  if (player_natural || dealer_natural || r.surrendered || all_bust) {
    EXPECT_EQ(r.dealer.size(), 2u);
    return;
  }
  for (size_t n = 2; n < r.dealer.size(); ++n) {
    EXPECT_LE(Best({r.dealer.begin(), r.dealer.begin() + static_cast<long>(n)}), 16);
  }
  EXPECT_GE(Best(r.dealer), 17);
}

// How many win credits the hand gave: each one takes both of its stakes from the dealer.
int WinCredits(const HandRecord& r) {
  const bool player_natural = !r.split && r.first.size() == 2 && Best(r.first) == 21;
  const bool dealer_natural = Best({r.dealer[0], r.dealer[1]}) == 21;
  if (player_natural)
    return dealer_natural ? 0 : 1;
  if (dealer_natural || r.surrendered)
    return 0;
  const int dealer = Best(r.dealer);
  auto won = [dealer](const std::vector<std::string>& hand) {
    const int player = Best(hand);
    return player <= 21 && (dealer > 21 || player > dealer);
  };
  return int(won(r.first)) + int(r.split && won(r.second));
}

// The dealer ladder by its rules: six rungs of named dealers, the first launch's dealer holding
// 100; a win credit takes the hand's stakes from the bankroll, down to 0; a broke dealer called
// out makes way for the next rung with a full bankroll, the last rung for the first.
struct LadderOracle {
  struct Rung {
    int stage, dealer;
    const char* name;
    int64_t bankroll;
  };
  static constexpr Rung kRungs[] = {{1, 1, "Ashely", 500},  {1, 2, "Sofia", 3000},
                                    {1, 3, "Blake", 10000}, {2, 1, "Ashely", 15000},
                                    {2, 2, "Sofia", 30000}, {2, 3, "Blake", 80000}};
  size_t rung = 0;
  int64_t bankroll = 100;
  int64_t left = 100;
  int bankruptcies = 0, wraps = 0;
  int closed_between_hands = 0, closed_during_a_hand = 0;

  void Hand(const HandRecord& r) {
    const int64_t stakes =
        (r.doubled_first ? 2 : 1) * r.stake + (r.split ? (r.doubled_second ? 2 : 1) * r.stake : 0);
    for (int credit = WinCredits(r); credit > 0; --credit)
      left = std::max<int64_t>(0, left - stakes);
  }
  void NextDealer() {
    ++bankruptcies;
    rung = (rung + 1) % std::size(kRungs);
    wraps += rung == 0;
    bankroll = left = kRungs[rung].bankroll;
  }
  void Check(const DealerStage& ladder, int hand) const {
    EXPECT_EQ(ladder.Dealerstageint, kRungs[rung].stage) << "hand " << hand;
    EXPECT_EQ(ladder.Dealerint, kRungs[rung].dealer) << "hand " << hand;
    EXPECT_EQ(ladder.DealerName, kRungs[rung].name) << "hand " << hand;
    EXPECT_EQ(ladder.DealerMoney, bankroll) << "hand " << hand;
    EXPECT_EQ(ladder.DealerCurrentMoney, left) << "hand " << hand;
  }
};

// Levels and missions as their rules give them, kept apart from the game's own: a hand's total
// stake is experience; leaving level L owes a twentieth of L's requirement; each mission rung
// pays its fixed reward.
struct ProgressionOracle {
  std::vector<int64_t> need;
  int level = 1;
  int64_t xp = 0;
  int64_t owed = 0;
  int64_t claimed = 0;  // every claim paid so far
  int level_claims = 0, mission_claims = 0;

  ProgressionOracle() {
    need = {0, 200, 500, 1200, 2700};
    while (need.size() < 100) {
      const float product = static_cast<float>(need.back()) * 2.3f;
      need.push_back(product >= 2147483648.0f ? INT32_MAX : static_cast<int64_t>(product));
    }
  }
  void Hand(int64_t experience) {
    xp = std::min<int64_t>(xp + experience, INT32_MAX);
    while (level < 100 && xp >= need[static_cast<size_t>(level)]) {
      xp -= need[static_cast<size_t>(level)];
      owed += need[static_cast<size_t>(level)] / 20;
      ++level;
    }
  }
  static int64_t MissionReward(int rung) {
    constexpr int64_t kRewards[] = {50, 100, 150, 200, 500, 1000, 1500, 2000, 5000, 10000, 15000};
    return rung >= 0 && rung < 11 ? kRewards[rung] : 0;
  }
};

// Plays hands at the table of `h` and checks each against the oracle. Every decision follows
// from the cards and the count of decisions and insurance offers so far, so the same seed gives
// the same hands whatever the frame length.
class SoakPlayer {
 public:
  explicit SoakPlayer(engine::testing::Harness& harness) : h(harness) {}

  // How often each kind of hand came up, so the soak shows it covered them.
  struct Coverage {
    int splits = 0, doubles = 0, surrenders = 0, insured = 0, naturals = 0, dealer_naturals = 0;
    int reshuffles = 0, dealer_busts = 0;
  } seen;

  // One line per settled hand: its cards and the balance after it.
  std::vector<std::string> transcript;

  // With levels and missions live, their popups are claimed as soon as they show, and the
  // balance is checked to hold every hand's result and every claim.
  bool progression_live = false;
  ProgressionOracle progression;

  // With an oracle here, the ladder is checked after every hand, each broke dealer is called
  // out once found between hands, and the popup's button is pressed at once after every other
  // bankruptcy and only once the next hand is dealt after the rest.
  LadderOracle* ladder = nullptr;

  // Plays `hands` hands at Vegas and checks each one. Returns false on a stall.
  bool PlayHands(int hands, bool auto_mode) {
    engine::GameObject* insurance = h.find("InsurePanels");
    engine::GameObject* actions = h.find("ActionPanel");
    engine::GameObject* betting = h.find("BetPanel");
    const engine::Label* shuffling = h.find("shufflingText")->GetComponent<engine::Label>();
    auto click = [this](const char* name) {
      h.find(name)->GetComponent<engine::Button>()->Click();
    };
    int settled = 0;
    int insurance_offers = 0;
    int decisions = 0;
    bool in_hand = false;
    bool reshuffled = false;
    int64_t before = 0;
    int64_t first_balance = -1;  // the balance with the first stake still in it
    int64_t hands_net = 0;
    int count_before = game().cardcountingTempscore;
    size_t shoe_before = game().CardDeck.size();
    HandRecord record;
    return h.run_until(
        [&] {
          Game& g = game();
          if (progression_live)
            ClaimWhatIsShown();
          if (!in_hand && !g.myCards.empty()) {
            in_hand = true;
            record = HandRecord{};
            record.stake = g.bet;
            before = int64_t{g.myMoney} + g.bet;
            if (first_balance < 0)
              first_balance = before;
          }
          if (!shuffling->text().empty())
            reshuffled = true;
          if (in_hand && !g.myCards.empty()) {
            // The hand only grows (and splits), so new cards show as new sizes.
            if (record.first.size() != g.myCards.size())
              record.first = Names(g.myCards);
            if (record.second.size() != g.myCards2.size())
              record.second = Names(g.myCards2);
            if (record.dealer.size() != g.computerCards.size()) {
              record.dealer = Names(g.computerCards);
            }
            record.split = record.split || g.Split != 0;
          }
          if (insurance->active_in_hierarchy()) {
            const bool take = ++insurance_offers % 2 == 0 && g.myMoney >= g.bet;
            record.insured = take;
            click(take ? "Insure" : "Dont");
          }
          if (g.status == Status::Ready && actions->active_in_hierarchy()) {
            Decide(record, ++decisions, click);
          }
          if (!auto_mode && betting->active_in_hierarchy() && g.status == Status::Bet &&
              g.bet > 0 && !in_hand) {
            click("Deal");
          }
          if (in_hand && g.myCards.empty() && g.status == Status::Bet) {
            in_hand = false;
            ++settled;
            transcript.push_back(::testing::PrintToString(record.first) +
                                 ::testing::PrintToString(record.second) + " vs " +
                                 ::testing::PrintToString(record.dealer) + " -> " +
                                 std::to_string(g.myMoney));
            const int64_t expected = Oracle(record);
            EXPECT_EQ(int64_t{g.myMoney} - before, expected)
                << "hand " << settled << ": " << ::testing::PrintToString(record.first) << " "
                << ::testing::PrintToString(record.second) << " vs "
                << ::testing::PrintToString(record.dealer);
            CheckDealerPlay(record);
            if (ladder != nullptr) {
              ladder->Hand(record);
              ladder->Check(*DealerStage::Instance, settled);
            }
            hands_net += expected;
            if (progression_live) {
              const int64_t b = record.stake;
              progression.Hand((record.doubled_first ? 2 * b : b) +
                               (record.split ? (record.doubled_second ? 2 * b : b) : 0));
              EXPECT_EQ(g.myMoney, first_balance + hands_net + progression.claimed)
                  << "hand " << settled;
            }
            // Every card of the hand left the shoe and was counted.
            const size_t drawn = record.first.size() + record.second.size() + record.dealer.size();
            const size_t from = reshuffled ? FullShoeForStage(2).size() : shoe_before;
            EXPECT_EQ(g.CardDeck.size() + drawn, from) << "hand " << settled;
            int tags = 0;
            for (const auto* cards : {&record.first, &record.second, &record.dealer}) {
              for (const std::string& id : *cards)
                tags += HiLoTag(id);
            }
            EXPECT_EQ(g.cardcountingTempscore, (reshuffled ? 0 : count_before) + tags)
                << "hand " << settled;
            seen.splits += record.split;
            seen.doubles += record.doubled_first || record.doubled_second;
            seen.surrenders += record.surrendered;
            seen.insured += record.insured;
            seen.naturals += !record.split && record.first.size() == 2 && Best(record.first) == 21;
            seen.dealer_naturals += Best({record.dealer[0], record.dealer[1]}) == 21;
            seen.reshuffles += reshuffled;
            seen.dealer_busts += Best(record.dealer) > 21;
            count_before = g.cardcountingTempscore;
            shoe_before = g.CardDeck.size();
            reshuffled = false;
          }
          if (ladder != nullptr)
            WatchLadder(in_hand, settled);
          return settled >= hands || ::testing::Test::HasFailure();
        },
        hands * 40.0);
  }

  // A plain strategy that reaches every action: split pairs, surrender 15 and 16 against a ten,
  // double 10 and 11, hit below 17, stand otherwise.
  engine::testing::Harness& h;

 private:
  // Claims a level reward or a mission reward that is up, checking what it pays.
  void ClaimWhatIsShown() {
    Game& g = game();
    if (h.is_active("Levelpopup") && levelManager::Instance->islevelclaim) {
      const int64_t before = g.myMoney;
      EXPECT_EQ(levelManager::Instance->totalRewards, progression.owed);
      ASSERT_TRUE(h.click("LevelClaim"));
      EXPECT_EQ(g.myMoney - before, progression.owed) << "level claim";
      progression.claimed += progression.owed;
      progression.owed = 0;
      ++progression.level_claims;
    }
    if (h.is_active("MissionClaim") && MissionManager::Instance->missioncomplete) {
      const int64_t before = g.myMoney;
      const int64_t reward =
          ProgressionOracle::MissionReward(MissionManager::Instance->missionValue);
      ASSERT_TRUE(h.click("MissionClaim"));
      EXPECT_EQ(g.myMoney - before, reward) << "mission claim";
      progression.claimed += reward;
      ++progression.mission_claims;
    }
  }

  static Game& game() { return *Game::Instance; }

  void WatchLadder(bool in_hand, int settled) {
    Game& g = game();
    if (!in_hand && h.is_active("DealerBankrup")) {
      EXPECT_EQ(ladder->left, 0) << "hand " << settled;
      h.find("DealerBankrup")->GetComponent<engine::Button>()->Click();
      ladder->NextDealer();
      ladder->Check(*DealerStage::Instance, settled);
    }
    if (!h.is_active("DealerBankrupPopup"))
      return;
    const bool between_hands = g.status == Status::Bet && g.myCards.empty();
    if (ladder->bankruptcies % 2 == 0 && between_hands)
      return;
    const auto& portrait = DealerStage::Instance->DealerBankrupPopupImage;
    EXPECT_EQ(portrait && portrait->sprite() ? portrait->sprite()->name() : "(none)",
              LadderOracle::kRungs[ladder->rung].name);
    h.find("DealerBankrupButton")->GetComponent<engine::Button>()->Click();
    (between_hands ? ladder->closed_between_hands : ladder->closed_during_a_hand) += 1;
  }
  static std::vector<std::string> Names(const std::vector<engine::Ref<Card>>& hand) {
    return CardNames(hand);
  }

  template <class Click>
  void Decide(HandRecord& record, int decision, Click& click) {
    Game& g = game();
    const auto& hand = g.Split == 2 ? g.myCards2 : g.myCards;
    const std::vector<std::string> cards = Names(hand);
    const int total = Best(cards);
    const int up = Value(Names(g.computerCards).at(0));
    if (g.Split == 0 && cards.size() == 2 && Value(cards[0]) == Value(cards[1]) &&
        g.myMoney >= g.bet && decision % 3 != 0) {
      click("Split");
      record.split = true;
      return;
    }
    if (g.Split == 0 && cards.size() == 2 && g.isSurrender && up == 10 &&
        (total == 15 || total == 16)) {
      click("SurrenderBtn");
      record.surrendered = true;
      return;
    }
    const bool can_double = g.Split == 2 || cards.size() == 2;
    if (can_double && (total == 10 || total == 11) && g.myMoney >= g.bet &&
        !record.doubled_second && !(g.Split == 1 && record.doubled_first) &&
        !(g.Split == 0 && record.doubled_first)) {
      click("Double");
      (g.Split == 2 ? record.doubled_second : record.doubled_first) = true;
      return;
    }
    click(total < 17 ? "Hit" : "Stay");
  }
};

class Soak : public TableTest {
 protected:
  // Vegas with a deep balance, auto mode on and the first stake of 5000 dealt.
  void DealAutoAtVegas() {
    h.prefs().SetInt(keys::kStage, 2);
    h.prefs().SetInt(keys::kMoney, 10'000'000);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    ASSERT_TRUE(Until([&] { return h.is_active("Deal"); }));
    ASSERT_TRUE(h.click("Auto"));
    Chip(1);
    Deal();
  }
};

TEST_F(Soak, TwoHundredAutoHandsKeepTheBalanceExact) {
  KeepProgressionAside();
  DealAutoAtVegas();
  const int32_t start = game().myMoney + game().bet;
  SoakPlayer player(h);
  EXPECT_TRUE(player.PlayHands(200, true));
  const SoakPlayer::Coverage& seen = player.seen;
  EXPECT_EQ(game().PlayCount, 200);
  for (const int kind : {seen.splits, seen.doubles, seen.surrenders, seen.insured, seen.naturals,
                         seen.dealer_naturals, seen.reshuffles, seen.dealer_busts}) {
    EXPECT_GT(kind, 0);
  }
  std::printf(
      "splits %d doubles %d surrenders %d insured %d naturals %d dealer naturals %d "
      "reshuffles %d dealer busts %d\n",
      seen.splits, seen.doubles, seen.surrenders, seen.insured, seen.naturals, seen.dealer_naturals,
      seen.reshuffles, seen.dealer_busts);
  EXPECT_EQ(Stored(keys::kPlayCount), 200);
  EXPECT_NE(game().myMoney, start);
}

TEST_F(Soak, ThreeHundredAutoHandsWithTheDealerLadderKeepTheBalanceAndBankrollsExact) {
  KeepProgressionAside();
  DealAutoAtVegas();
  LadderOracle ladder;
  SoakPlayer player(h);
  player.ladder = &ladder;
  EXPECT_TRUE(player.PlayHands(300, true));
  EXPECT_EQ(game().PlayCount, 300);
  std::printf("bankruptcies %d wraps %d popups closed between hands %d, during a hand %d\n",
              ladder.bankruptcies, ladder.wraps, ladder.closed_between_hands,
              ladder.closed_during_a_hand);
  EXPECT_GT(ladder.wraps, 0);
  EXPECT_GT(ladder.closed_between_hands, 0);
  EXPECT_GT(ladder.closed_during_a_hand, 0);
  EXPECT_EQ(Stored(keys::kDealerCurrentMoney), DealerStage::Instance->DealerCurrentMoney);
}

TEST_F(Soak, ThreeHundredAutoHandsWithLevelsAndMissionsKeepTheBalanceExact) {
  DealAutoAtVegas();
  SoakPlayer player(h);
  player.progression_live = true;
  EXPECT_TRUE(player.PlayHands(300, true));
  const ProgressionOracle& progression = player.progression;
  EXPECT_EQ(game().PlayCount, 300);
  EXPECT_GT(progression.level_claims, 0);
  EXPECT_GT(progression.mission_claims, 2);
  EXPECT_EQ(levelManager::Instance->Level, progression.level);
  EXPECT_EQ(levelManager::Instance->xp, progression.xp);
  std::printf("level %d, %d level claims, %d mission claims, %lld chips claimed\n",
              progression.level, progression.level_claims, progression.mission_claims,
              static_cast<long long>(progression.claimed));
}

TEST_F(Soak, ManualHandsWithRebetsKeepTheBalanceExact) {
  h.prefs().SetInt(keys::kStage, 2);
  h.prefs().SetInt(keys::kMoney, 10'000'000);
  KeepProgressionAside();
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  Chip(0);
  Deal();
  EXPECT_TRUE(SoakPlayer(h).PlayHands(40, false));
  EXPECT_EQ(game().PlayCount, 40);
}

// Auto hands at Vegas from a shoe drawn at random with `seed`, stepped at `frame_micros`.
std::vector<std::string> SeededHands(uint64_t seed, int64_t frame_micros, int hands) {
  engine::testing::HarnessOptions options;
  options.seed = seed;
  engine::testing::Harness h(options);
  h.set_frame_micros(frame_micros);
  h.prefs().SetInt(keys::kStage, 2);
  h.prefs().SetInt(keys::kMoney, 10'000'000);
  // No level or mission popup in between (see TableTest::KeepProgressionAside).
  h.prefs().SetInt(keys::kLevel, 30);
  h.prefs().SetInt(keys::kMissionValue, 11);
  EXPECT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_TRUE(h.run_until([&] { return h.is_active("Deal"); }));
  EXPECT_TRUE(h.click("Auto"));
  EXPECT_TRUE(h.click("chip1"));
  EXPECT_TRUE(h.run_until([&] { return Game::Instance->status == Status::Bet; }));
  EXPECT_TRUE(h.click("Deal"));
  SoakPlayer player(h);
  EXPECT_TRUE(player.PlayHands(hands, true));
  const SoakPlayer::Coverage& seen = player.seen;
  // The seed gives hands that reach the timed decisions.
  EXPECT_GT(seen.naturals, 0);
  EXPECT_GT(seen.dealer_naturals, 0);
  EXPECT_GT(seen.insured, 0);
  EXPECT_GT(seen.doubles, 0);
  EXPECT_GT(seen.splits, 0);
  return player.transcript;
}

TEST(SoakFrames, SeededHandsEndAlikeAtEveryFrameLength) {
  const std::vector<std::string> reference = SeededHands(11, kFrameLengths.front(), 80);
  ASSERT_EQ(reference.size(), 80u);
  for (const int64_t frame : kFrameLengths) {
    if (frame == kFrameLengths.front())
      continue;
    SCOPED_TRACE(FrameName(frame));
    const std::vector<std::string> hands = SeededHands(11, frame, 80);
    ASSERT_EQ(hands.size(), reference.size());
    for (size_t i = 0; i < hands.size(); ++i)
      EXPECT_EQ(hands[i], reference[i]) << "hand " << i + 1;
  }
}

}  // namespace
}  // namespace velmora::table_test
