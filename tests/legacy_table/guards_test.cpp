// Where the table guards itself: a deck that runs out during a hand, leaving during a hand,
// betting outside the betting phase, the rebet over placed chips, no double on split hands, the
// split's build-up, and balances and experience at their limits.
#include "legacy_fixture.hpp"

#include <cstdint>
#include <limits>

#include "platform/engine/ui/button.hpp"

namespace velmora::legacy_test {
namespace {

// The largest int32_t, so adding even 1 to it would overflow.
constexpr int32_t kMaxChips = std::numeric_limits<int32_t>::max();

class Guards : public LegacyTest {};

// --- a draw from an empty deck adds one deck in deck order first

TEST_F(Guards, TheDealFromAnEmptyDeckTakesAFreshDeck) {
  Open(1000);
  // The deck is emptied after Open and before Deal, so the very first card already needs the fresh
  // deck.
  game().CardDeck.clear();
  Bet({4});
  Turn();
  EXPECT_EQ(Names(game().myCards), (std::vector<std::string>{"bC-1", "bC-5"}));
  EXPECT_EQ(Names(game().computerCards), (std::vector<std::string>{"bC-3", "bC-7"}));
  // A deck of 52 less the four cards dealt. The 2, 4 and 6 of the dealt suit are still in it.
  EXPECT_EQ(game().CardDeck.size(), 48u);
  // This ties the test to the wording of the log message; change both together.
  EXPECT_NE(h.log_text().find("one deck in deck order is added"), std::string::npos);
}

struct EmptyDeckCase {
  const char* name;
  std::vector<std::string> player, dealer;
  std::vector<std::string> actions;
  // Counts at the end of the hand, including the two cards each side was dealt.
  size_t player_cards, dealer_cards;
  int money;  // after the hand, from 1000 before a bet of 100
};

// GoogleTest finds this by argument type and uses it to print a failing case by name instead of as
// raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const EmptyDeckCase& c, std::ostream* out) {
  *out << c.name;
}

class EmptyDeck : public Guards, public ::testing::WithParamInterface<EmptyDeckCase> {};

// The deck runs out on the player's turn; the next card is the fresh deck's first, the ace.
TEST_P(EmptyDeck, TheNextDrawTakesTheFreshDecksFirstCard) {
  const EmptyDeckCase& c = GetParam();
  Open(1000);
  Stack(c.player, c.dealer);
  Bet({4});
  Turn();
  // Emptied only once the player's turn has come, so the four stacked cards are dealt first and
  // each later draw comes from the fresh deck.
  game().CardDeck.clear();
  const Seen seen = PlayHand(h, c.actions);
  EXPECT_EQ(seen.player_cards, c.player_cards);
  EXPECT_EQ(seen.dealer_cards, c.dealer_cards);
  EXPECT_EQ(game().myMoney, c.money);
}

// The bet leaves 900, which a loss keeps. A win returns 200 for 1100, and a won double gives 1000
// - 200 + 400 = 1200. In the double case the dealer stays on two cards with 16, as the player's 21
// ends the hand without a dealer draw.
INSTANTIATE_TEST_SUITE_P(
    Table, EmptyDeck,
    ::testing::Values(
        // 5 + 6 + ace: 12, then the fresh deck's 2: 14 loses to 17.
        EmptyDeckCase{
            "AHit", {"rH-5", "bS-6"}, {"rD-10", "bS-7"}, {"Hit", "Hit", "Stay"}, 4, 2, 900},
        // 5 + 5 + ace: 21 at once.
        EmptyDeckCase{"ADouble", {"rH-5", "bS-5"}, {"rD-6", "bS-10"}, {"Double"}, 3, 2, 1200},
        // The dealer's 16 draws the ace: a hard 17 against 18.
        EmptyDeckCase{
            "TheDealersDraw", {"rH-10", "bS-8"}, {"rD-6", "bS-10"}, {"Stay"}, 2, 3, 1100}),
    [](const ::testing::TestParamInfo<EmptyDeckCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, and each name must be unique
      // within the suite.
      return std::string(info.param.name);
    });

TEST_F(Guards, SplitHandsDrawFromAnEmptyDeck) {
  Open(1000);
  Stack({"rH-8", "bS-8"}, {"rD-10", "bS-9"});
  Bet({4});
  Turn();
  game().CardDeck.clear();
  Press("Split");
  ASSERT_TRUE(Until([&] { return game().myCards.size() == 2; }));
  EXPECT_EQ(game().myCards[1]->card_id(), "bC-1");
  Press("Stay");
  ASSERT_TRUE(Until([&] { return game().myCards2.size() == 2; }));
  // The 2 follows the ace given to hand 1, so the second draw goes on with the same fresh deck.
  EXPECT_EQ(game().myCards2[1]->card_id(), "bC-2");
}

// --- Back refunds the stake only while the hand is open

struct BackCase {
  const char* name;
  std::vector<std::string> player, dealer;
  std::vector<std::string> actions;
  // Back is pressed as soon as the hand reaches this status with its actions done.
  Status leave_at;
  int stored;  // "money" after Back, from 1000 before a bet of 100
};

void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.name;
}

class Back : public Guards, public ::testing::WithParamInterface<BackCase> {};

TEST_P(Back, StoresWhatTheHandLeft) {
  const BackCase& c = GetParam();
  Open(1000);
  Stack(c.player, c.dealer, {"rD-K"});
  Bet({4});
  size_t next = 0;
  // Until calls this again and again, so next lives outside the lambda and keeps its place between
  // polls.
  ASSERT_TRUE(Until([&] {
    // The click stands last because it has an effect: it is tried only when the table can take an
    // action, and next moves on only if the press was accepted. Each poll presses one action at
    // most.
    if (next < c.actions.size() && game().status == Status::Ready && h.is_active("ActionPanel") &&
        h.click(c.actions[next])) {
      ++next;
    }
    // Both parts are needed: a case without actions is done at once but still has to wait for its
    // status.
    return next == c.actions.size() && game().status == c.leave_at;
  }));
  ASSERT_TRUE(h.click("BackBtn"));
  // The result of this click is ignored, as the button may or may not take it. The single "Menu"
  // request and the stored amount show that it changed nothing.
  ASSERT_TRUE(h.click("BackBtn") || true);  // a second press refunds nothing more
  h.step(2);
  EXPECT_EQ(h.scene_load_requests(), (std::vector<std::string>{"Lobby", "Menu"}));
  EXPECT_EQ(Stored(keys::kMoney), c.stored);
}

// Deal leaves 900. The open hand gets its 100 back for 1000, a win has already paid 200 for 1100,
// a loss adds nothing, and a push has already returned the 100, so Back must not return it again.
INSTANTIATE_TEST_SUITE_P(Table, Back,
                         ::testing::Values(BackCase{"DuringThePlayersTurnTheStakeComesBack",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-9", "bS-8"},
                                                    {},
                                                    Status::Ready,
                                                    1000},
                                           BackCase{"AfterAWinTheWinIsKept",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-9", "bS-8"},
                                                    {"Stay"},
                                                    Status::Win,
                                                    1100},
                                           BackCase{"AfterALossTheStakeIsLost",
                                                    {"rH-10", "bS-7"},
                                                    {"rD-9", "bS-9"},
                                                    {"Stay"},
                                                    Status::Lose,
                                                    900},
                                           BackCase{"AfterAPushTheStakeIsBack",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-9", "bS-9"},
                                                    {"Stay"},
                                                    Status::Push,
                                                    1000}),
                         [](const ::testing::TestParamInfo<BackCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Guards, BackAfterABustRefundsNothing) {
  Open(1000);
  Stack({"rH-10", "bS-6"}, {"rD-9", "bS-8"}, {"rD-K"});
  Bet({4});
  Press("Hit");
  // 16 and a king make 26. Back is pressed as soon as the text appears, so the stake must count as
  // lost from that moment, not only from a later status.
  ASSERT_TRUE(Until([&] { return h.text("BustText") == "BUST"; }));
  ASSERT_TRUE(h.click("BackBtn"));
  h.step(2);
  EXPECT_EQ(Stored(keys::kMoney), 900);
}

TEST_F(Guards, BackWithChipsPlacedButNotDealtStoresNothing) {
  Open(1000);
  Chip(4);
  // Deal is what writes the reduced balance, so before it there is nothing in the store to put
  // back.
  ASSERT_TRUE(h.click("BackBtn"));
  h.step(2);
  EXPECT_EQ(Stored(keys::kMoney), 1000) << "the store never lost the placed chips";
  EXPECT_EQ(h.scene_load_requests(), (std::vector<std::string>{"Lobby", "Menu"}));
}

// --- chips, Clear, the rebet and x2 act only while betting; a chip must be covered

TEST_F(Guards, BettingOperationsDoNothingDuringAHand) {
  h.prefs().SetInt(keys::kLastBet, 50);
  Open(1000);
  Stack({"rH-10", "bS-8"}, {"rD-9", "bS-8"});
  Bet({4});
  Turn();
  // The methods are called directly because Deal hides the betting controls; the check on the
  // phase has to be in the methods themselves.
  game().ChipBtn(0);
  game().ClearBetBtn();
  game().LastBetBtn();
  game().x2btn();
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
  EXPECT_EQ(h.text("betText"), "100");
}

TEST_F(Guards, AChipTheBalanceCannotCoverIsRefused) {
  Open(150);
  Chip(4);
  auto* button = h.find("chip4")->GetComponent<engine::Button>();
  EXPECT_FALSE(button->interactable());
  // Switched back on by hand so that the press reaches the chip's own check. The 50 left must be
  // refused there too, not only by the disabled button.
  button->set_interactable(true);
  ASSERT_TRUE(h.click("chip4"));
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 50);
  // An index beyond the chips 0 to 4 must be ignored and must not touch bet or balance.
  game().ChipBtn(7);
  EXPECT_EQ(game().bet, 100);
}

// --- the rebet replaces chips already placed

TEST_F(Guards, TheRebetGivesBackThePlacedChipsFirst) {
  h.prefs().SetInt(keys::kLastBet, 100);
  Open(1000);
  Chip(3);
  ASSERT_TRUE(h.click("LastBet"));
  // The stored 100 takes the place of the 50 chip and is not added to it: 950 + 50 - 100 = 900.
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
}

TEST_F(Guards, TheRebetCountsPlacedChipsTowardItsCover) {
  h.prefs().SetInt(keys::kLastBet, 100);
  Open(120);
  Chip(3);  // 70 left, 120 with the chips back
  ASSERT_TRUE(h.click("LastBet"));
  // The cover has to be judged with the placed chips returned: 70 alone would refuse the 100, but
  // 120 covers it and leaves 20.
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 20);
}

// --- no double on split hands

TEST_F(Guards, DoubleDoesNothingOnASplitHand) {
  Open(1000);
  Stack({"rH-5", "bS-5"}, {"rD-9", "bS-8"}, {"rD-6", "bC-6"});
  Bet({4});
  Press("Split");
  for (int hand : {1, 2}) {
    // All three conditions matter: the right hand is in play, actions are open, and its second
    // card has arrived. Pressing earlier would test the build-up instead of the double.
    ASSERT_TRUE(Until([&] {
      return game().Split == hand && game().status == Status::Ready &&
             (hand == 1 ? game().myCards : game().myCards2).size() == 2;
    }));
    ASSERT_TRUE(h.click("Double"));
    // Leaves a second for a card or a status change that a wrongly accepted double would bring.
    h.advance(1.0);
    EXPECT_EQ(game().bet, 100);
    // Only the split's second stake has been taken: 1000 - 100 - 100 = 800, while bet remains the
    // 100 of a single hand.
    EXPECT_EQ(game().myMoney, 800);
    EXPECT_FALSE(game().missiondouble);
    // While hand 1 plays, hand 2 still has one card, so 2 + 1 = 3. In hand 2's turn both have two.
    // A double would have drawn one more.
    EXPECT_EQ(game().myCards.size() + game().myCards2.size(), hand == 1 ? 3u : 4u);
    EXPECT_EQ(game().status, Status::Ready);
    ASSERT_TRUE(h.click("Stay"));
  }
  Settled();
  EXPECT_EQ(game().myMoney, 800) << "two hands of 11 lose to 17 on their single stakes";
}

// --- the split holds the actions until hand 1 is in place

TEST_F(Guards, NoActionWhileTheSplitBuildsItsHands) {
  Open(1000);
  Stack({"rH-5", "bS-5"}, {"rD-9", "bS-8"}, {"rD-K", "bC-10"});
  Bet({4});
  Press("Split");
  EXPECT_EQ(game().status, Status::Wait);
  for (double t = 0; t < 1.7; t += 0.1) {
    // The results are ignored, since a press may land or be refused. What counts is that hand 1
    // still has its single card after each round.
    h.click("Hit");
    h.click("Stay");
    h.click("Double");
    h.advance(0.1);
    ASSERT_EQ(game().Split, 1);
    ASSERT_EQ(game().myCards.size(), 1u) << "at " << t << " s";
  }
  ASSERT_TRUE(Until([&] { return game().status == Status::Ready; }));
  // Had an early Hit been kept for later, it would show here as a third card.
  EXPECT_EQ(game().myCards.size(), 2u) << "hand 1's own second card, and no more";
}

// --- balances and experience at their limits

TEST_F(Guards, ANaturalAtTheTopOfTheBalanceStopsThere) {
  h.prefs().SetInt(keys::kXp, 500);
  // The bet of 100 leaves the balance 150 below the top. Stake and win return at least 200, which
  // would pass the top by 50 or more, so the sum has to be capped before it can wrap around.
  Open(kMaxChips - 50);
  Stack({"bC-1", "rH-K"}, {"rD-9", "bS-7"});
  Bet({4});
  PlayHand(h);
  EXPECT_EQ(game().myMoney, kMaxChips);
  EXPECT_EQ(Stored(keys::kMoney), kMaxChips);
}

TEST_F(Guards, ExperienceAtItsTopStopsThere) {
  h.prefs().SetInt(keys::kXp, kMaxChips - 10);
  Open(1000);
  // A push, 18 against 18, is enough here: the hand's experience covers the last 10, and the total
  // stops at the top instead of turning negative.
  Stack({"rH-10", "bS-8"}, {"rD-10", "bS-8"});
  Bet({4});
  PlayHand(h, {"Stay"});
  EXPECT_EQ(game().xp, kMaxChips);
  EXPECT_EQ(Stored(keys::kXp), kMaxChips);
}

}  // namespace
}  // namespace velmora::legacy_test
