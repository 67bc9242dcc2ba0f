// Split hands: which pairs split, the two hands' turns, the dealer's turn against both and each
// hand's settlement on the bet.
#include <cmath>

#include "legacy_fixture.hpp"
#include "platform/engine/ui/image.hpp"

namespace velmora::legacy_test {
namespace {

// One whole split hand: the cards to stack, the buttons to press after the split and the state
// expected once it is settled. The bet is 100 and the split adds another 100, so net can run from
// -200 to 200.
struct SplitCase {
  const char* name;
  // The draws are in the order the table takes them: hand 1's second card and its hits, then hand
  // 2's second card and its hits, then the dealer's cards.
  std::vector<std::string> player, dealer, draws;
  // A hand that reaches 21 or busts ends without a Stay, so this list can be shorter than the
  // number of decisions the cards suggest.
  std::vector<std::string> actions;  // after the split
  int net;                           // change of the balance from before the bet of 100
  const char* result1;
  const char* result2;
  const char* bust1;
  const char* bust2;
  // The dealer's final card count: 2 means the dealer stood on the deal, 3 means one card was
  // drawn.
  size_t dealer_cards;
};

// GoogleTest finds this overload through the namespace of SplitCase and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* out) {
  *out << c.name;
}

// Plays a split hand to its end while recording what the table shows on the way. The recording is
// needed because the cards are gone by the time the hand counts as over, so the test compares
// these members and not the live table.
class Splits : public LegacyTest, public ::testing::WithParamInterface<SplitCase> {
 protected:
  // Label texts as they stood when the hand was decided.
  std::string result1, result2, bust1, bust2;
  // Holds the last count seen while the dealer still had cards. Zero would mean that no dealer
  // card was ever seen.
  size_t dealer_cards = 0;

  // Presses Split, then feeds the actions in one at a time as the table becomes ready for them.
  // The ASSERT inside leaves only this function, so after a timeout the caller still runs its own
  // checks on whatever was recorded.
  void PlaySplit(const std::vector<std::string>& actions) {
    Press("Split");
    size_t next = 0;
    ASSERT_TRUE(Until(
        [&] {
          // Only text that is not empty is copied, so a label being cleared for the next hand does
          // not wipe what was recorded. A label that never showed anything stays empty, which is
          // what the cases with "" expect.
          if (!h.text("ResultText1").empty())
            result1 = h.text("ResultText1");
          if (!h.text("ResultText2").empty())
            result2 = h.text("ResultText2");
          if (!h.text("BustText1").empty())
            bust1 = h.text("BustText1");
          if (!h.text("BustText2").empty())
            bust2 = h.text("BustText2");
          // Cleared cards are skipped for the same reason as cleared labels: otherwise the count
          // would end at 0 for every case.
          if (!game().computerCards.empty())
            dealer_cards = game().computerCards.size();
          // The click comes last in the condition, so it is tried only when the table waits for
          // the player, and the index moves on only if the button took it. A refused click is
          // simply tried again at the next poll.
          if (next < actions.size() && game().status == Status::Ready &&
              h.is_active("ActionPanel") && h.click(actions[next])) {
            ++next;
          }
          // All three parts are needed. Without the action count, a hand that ended early would
          // pass as played out; with it, leftover actions run into the timeout and the message
          // tells how many were taken.
          return next == actions.size() && game().status == Status::Bet && game().myCards.empty();
        },
        60.0))
        << next << " of " << actions.size() << " actions taken";
  }
};

TEST_P(Splits, PlayOutAsDealt) {
  const SplitCase& c = GetParam();
  Open(1000);
  Stack(c.player, c.dealer, c.draws);
  Bet({4});
  PlaySplit(c.actions);
  // Both stakes are back or lost by now, so the difference is the net of the two hands. One hand
  // won and one lost gives 1000 - 200 + 200 = 1000, a net of 0.
  EXPECT_EQ(game().myMoney - 1000, c.net);
  EXPECT_EQ(result1, c.result1);
  EXPECT_EQ(result2, c.result2);
  EXPECT_EQ(bust1, c.bust1);
  EXPECT_EQ(bust2, c.bust2);
  EXPECT_EQ(dealer_cards, c.dealer_cards);
}

// In the aces case hand 1 gets K for 21 and passes on by itself, so Hit belongs to hand 2: ace and
// 5 are 16, the 4 makes 20, and both beat 17. With hands of 21 and 23 the dealer stands on 12;
// with 20 and 23 the dealer draws a 5 to reach 17. A busted hand reads LOSE beside its BUST when
// the dealer stands, but has no result text when the dealer busts.
INSTANTIATE_TEST_SUITE_P(Table, Splits,
                         ::testing::Values(SplitCase{"TenValuedCardsOfTwoRanksSplit",
                                                     {"rH-K", "bS-10"},
                                                     {"rD-9", "bS-8"},
                                                     {"rH-9", "bC-8"},
                                                     {"Stay", "Stay"},
                                                     200,
                                                     "WON\n100",
                                                     "WON\n100",
                                                     "",
                                                     "",
                                                     2},
                                           SplitCase{"SplitAcesGetOneCardEachAndMayHitOn",
                                                     {"bC-1", "rH-1"},
                                                     {"rD-9", "bS-8"},
                                                     {"rD-K", "bS-5", "rD-4"},
                                                     {"Hit", "Stay"},
                                                     200,
                                                     "WON\n100",
                                                     "WON\n100",
                                                     "",
                                                     "",
                                                     2},
                                           SplitCase{"AHandOneBustLosesAndHandTwoPlaysOn",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-10", "bS-7"},
                                                     {"rD-5", "rH-K", "bC-10"},
                                                     {"Hit", "Stay"},
                                                     0,
                                                     "LOSE",
                                                     "WON\n100",
                                                     "BUST",
                                                     "",
                                                     2},
                                           SplitCase{"AHandTwoBustGoesStraightToTheDealer",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-10", "bS-7"},
                                                     {"rD-10", "bC-5", "rH-K"},
                                                     {"Stay", "Hit"},
                                                     0,
                                                     "WON\n100",
                                                     "LOSE",
                                                     "",
                                                     "BUST",
                                                     2},
                                           SplitCase{"TwoHandsOfTwentyOneOrMoreLetTheDealerStand",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-7", "bS-5"},
                                                     {"rD-3", "rH-K", "bC-5", "bS-K"},
                                                     {"Hit", "Hit"},
                                                     0,
                                                     "WON\n100",
                                                     "LOSE",
                                                     "",
                                                     "BUST",
                                                     2},
                                           SplitCase{"WithAHandBelowTwentyOneTheDealerDraws",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-7", "bS-5"},
                                                     {"rD-2", "rH-K", "bC-5", "bS-K", "rD-5"},
                                                     {"Hit", "Stay", "Hit"},
                                                     0,
                                                     "WON\n100",
                                                     "LOSE",
                                                     "",
                                                     "BUST",
                                                     3},
                                           SplitCase{"ADealerBustPaysTheStandingHandsOnly",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-6", "bS-10"},
                                                     {"rD-5", "rH-K", "bC-2", "rD-K", "bS-K"},
                                                     {"Hit", "Hit", "Stay"},
                                                     0,
                                                     "",
                                                     "WON\n100",
                                                     "BUST",
                                                     "",
                                                     3},
                                           SplitCase{"ADealerBustPaysBothStandingHands",
                                                     {"rH-8", "bS-8"},
                                                     {"rD-6", "bS-10"},
                                                     {"rD-3", "rH-K", "bC-10", "bS-K"},
                                                     {"Hit", "Stay"},
                                                     200,
                                                     "WON\n100",
                                                     "WON\n100",
                                                     "",
                                                     "",
                                                     3},
                                           SplitCase{"EqualTotalsPushAndALowerHandLoses",
                                                     {"rH-9", "bS-9"},
                                                     {"rD-10", "bS-8"},
                                                     {"rD-9", "bC-8"},
                                                     {"Stay", "Stay"},
                                                     -100,
                                                     "PUSH",
                                                     "LOSE",
                                                     "",
                                                     "",
                                                     2}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                           // The case name becomes part of the test name, so it must be unique in
                           // this list and hold only letters, digits or underscores.
                           return std::string(info.param.name);
                         });

// For tests that look at the table in the middle of a split hand, or at the hand after it, and so
// press the buttons themselves.
class Split : public LegacyTest {};

TEST_F(Split, TakesAnotherBetAndShowsIt) {
  Open(1000);
  Stack({"rH-5", "bS-5"}, {"rD-9", "bS-8"});
  Bet({4});
  Press("Split");
  EXPECT_EQ(game().Split, 1);
  EXPECT_EQ(game().bet2, 100);
  // 1000 less the first bet of 100 and less the second, equal one for the new hand.
  EXPECT_EQ(game().myMoney, 800);
  EXPECT_EQ(h.text("betText2"), "100");
  // The pair is parted before either hand is filled up: at this moment each hand holds one card,
  // the first dealt in hand 1 and the second in hand 2.
  EXPECT_EQ(Names(game().myCards), (std::vector<std::string>{"rH-5"}));
  EXPECT_EQ(Names(game().myCards2), (std::vector<std::string>{"bS-5"}));
  EXPECT_EQ(game().cardNameNum1, 5);
  // The card id is cut at its dash, so "bS-5" gives "bS" and "5".
  EXPECT_EQ(game().cardNameArray2, (std::vector<std::string>{"bS", "5"}));
}

// A hand in which Split must have no effect, with the state that the refusal has to leave as it
// was.
struct RefusedCase {
  const char* name;
  std::vector<std::string> player, draws;
  // The balance before the bet of 100. With 150 only 50 is left at the table, too little for a
  // second bet of 100.
  int money;
  std::vector<std::string> before;  // actions before the split is asked for
  // The size of the player's hand when the split is asked for, which must be the same afterwards.
  size_t cards;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusedSplit : public LegacyTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSplit, ChangesNothing) {
  const RefusedCase& c = GetParam();
  Open(c.money);
  Stack(c.player, {"rD-9", "bS-8"}, c.draws);
  Bet({4});
  for (const std::string& action : c.before)
    Press(action);
  // Waits for the player's turn again, since a hit in the list above takes time to be dealt.
  Turn();
  // Read after the bet has been taken, so any further change would come from the split itself.
  const int32_t money = game().myMoney;
  // The click is expected to succeed: the button can be pressed even here, and the refusal lies in
  // what the press does.
  ASSERT_TRUE(h.click("Split"));
  h.step(2);
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(game().myCards.size(), c.cards);
  EXPECT_EQ(game().myMoney, money);
  EXPECT_EQ(game().status, Status::Ready);
  // Too small a balance refuses the split silently, without the popup about missing money.
  EXPECT_FALSE(h.is_active("noMoneyPop"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSplit,
    ::testing::Values(RefusedCase{"AKingAndAFive", {"rH-K", "bS-5"}, {}, 1000, {}, 2},
                      RefusedCase{"APairTheBalanceCannotMatch", {"rH-5", "bS-5"}, {}, 150, {}, 2},
                      // 2, 2 and a hit of 2: three cards, though the first two match.
                      RefusedCase{"APairAfterAHit", {"rH-2", "bS-2"}, {"bC-2"}, 1000, {"Hit"}, 3}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A split leaves a second bet, a second hand and its flags behind, and the next hand must start
// without them. Here 9 and 9 make 18 and push against 18, while 9 and 8 make 17 and lose, so 1000
// becomes 900.
TEST_F(Split, TheNextHandsSplitCostsItsBetAgain) {
  Open(1000);
  Stack({"rH-9", "bS-9"}, {"rD-10", "bS-8"}, {"rD-9", "bC-8"});
  Bet({4});
  Press("Split");
  Press("Stay");
  Press("Stay");
  Settled();
  EXPECT_EQ(game().Split, 0);
  EXPECT_EQ(game().bet2, 0);
  EXPECT_FALSE(game().myA2);
  EXPECT_EQ(h.text("betText2"), "");
  // An ASSERT, because the sum at the end builds on this balance: 900 less the rebet of 100 and
  // less the second split bet of 100 is 700.
  ASSERT_EQ(game().myMoney, 900);
  Stack({"rH-7", "bS-7"}, {"rD-10", "bS-8"});
  Deal();  // the rebet of 100
  Press("Split");
  EXPECT_EQ(game().myMoney, 700);
  EXPECT_EQ(game().bet2, 100);
}

// Hand 1 is 8, 5 and K, which is 23. The turn must stay with it while the notice can be read, and
// only then go to hand 2.
TEST_F(Split, HandOneBustingPassesTheTurnAfterASecond) {
  Open(1000);
  Stack({"rH-8", "bS-8"}, {"rD-10", "bS-7"}, {"rD-5", "rH-K", "bC-10"});
  Bet({4});
  Press("Split");
  Press("Hit");
  ASSERT_TRUE(Until([&] { return h.text("BustText1") == "BUST"; }));
  // The two waits bracket the pause: at 0.9 seconds hand 1 still has the turn, at 1.1 seconds hand
  // 2 has it. Until returns as soon as the notice is up, so the time counts from there.
  h.advance(0.9);
  EXPECT_EQ(game().Split, 1);
  h.advance(0.2);
  EXPECT_EQ(game().Split, 2);
}

// Hand 1's bust notice goes to (3, 5, 0) where the camera shows it whole there. This scene's
// camera (half-height 6 on a 9:22 screen) shows x only from -2.45 to 2.45, where the notice at
// (3, 5) would start at the right edge: there it keeps its place over hand 1.
struct BustNoticeCase {
  const char* name;
  // Half the height of the view in world units. The half width follows from the screen's shape: 6
  // gives about 2.45, and 10 gives about 4.09, which takes in x = 3.
  float camera_half_height;
  bool at_spot;  // at (3, 5, 0); otherwise where the scene put it
};

void PrintTo(const BustNoticeCase& c, std::ostream* out) {
  *out << c.name;
}

class HandOneBustNotice : public LegacyTest,
                          public ::testing::WithParamInterface<BustNoticeCase> {};

TEST_P(HandOneBustNotice, StandsWhereThePlayerSeesIt) {
  const BustNoticeCase& c = GetParam();
  Open(1000);
  // Replaces the size the scene came with, and does so before the bust, when the place of the
  // notice is decided.
  h.engine().screen().set_camera_orthographic_size(c.camera_half_height);
  // Hand 1: 8, then 5 by itself, then a king: 23.
  Stack({"rH-8", "bS-8"}, {"rD-10", "bS-7"}, {"rD-5", "rH-K", "bC-10"});
  Bet({4});
  Press("Split");
  engine::GameObject* notice = h.find("BustText1");
  ASSERT_NE(notice, nullptr);
  // Taken before the hit, while the notice is still where the scene put it, to have something to
  // compare with after the bust.
  const engine::Vec3 scene_place = notice->transform().position();
  Press("Hit");
  ASSERT_TRUE(Until([&] { return game().Split == 2; }));  // the bust has passed the turn on
  h.step();
  EXPECT_EQ(h.text("BustText1"), "BUST");
  // The plate is part of the notice, so it went along.
  auto* plate = notice->GetComponent<engine::Image>();
  ASSERT_NE(plate, nullptr);
  EXPECT_TRUE(plate->enabled());

  const engine::Vec3 at = notice->transform().position();
  if (c.at_spot) {
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 5.0f);
    return;
  }
  // Compared exactly, since a notice that keeps its place must not have been moved at all.
  EXPECT_EQ(at, scene_place);
  // Whole inside the view, and over hand 1's first card.
  const engine::Rect own = notice->rect_transform()->rect();
  const engine::Vec3 scale = notice->transform().lossy_scale();
  // The rectangle is in the notice's own units, so the scale over all its parents turns it into
  // world units. Half of it is the reach to each side of the position.
  const float half_width = own.width * scale.x / 2.0f;
  const float half_height = own.height * scale.y / 2.0f;
  // The screen is 1080 by 2640, so the half width is 6 x 1080 / 2640, or about 2.45.
  const float view_half_width = c.camera_half_height * 1080.0f / 2640.0f;
  EXPECT_LE(std::abs(at.x) + half_width, view_half_width);
  EXPECT_LE(std::abs(at.y) + half_height, c.camera_half_height);
  // Stops the test here if hand 1 has no cards, because the next line reads its first one.
  ASSERT_FALSE(game().myCards.empty());
  const engine::Transform& card = game().myCards[0]->transform();
  // The card's height is taken as 1.556 before scaling, and half of it above the centre is the
  // upper edge.
  const float card_top = card.position().y + 1.556f * card.lossy_scale().y / 2.0f;
  // Being over the card means nearly the same x, within 0.35, and a lower edge above the card's
  // upper edge, so that the notice does not cover it.
  EXPECT_NEAR(at.x, card.position().x, 0.35f);
  EXPECT_GT(at.y - half_height, card_top);
}

// One camera for each way through the test: the first reaches the checks on view and card, the
// second returns after comparing the spot.
INSTANTIATE_TEST_SUITE_P(
    Table, HandOneBustNotice,
    ::testing::Values(BustNoticeCase{"ThisScenesCameraKeepsItOverHandOne", 6.0f, false},
                      BustNoticeCase{"ACameraShowingTheSpotTakesItThere", 10.0f, true}),
    [](const ::testing::TestParamInfo<BustNoticeCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace velmora::legacy_test
