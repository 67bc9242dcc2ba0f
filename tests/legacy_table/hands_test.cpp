// Whole unsplit hands from crafted decks: naturals, insurance and the peek, doubles, busts and
// the dealer's play, each with what it pays and shows.
#include "legacy_fixture.hpp"

namespace velmora::legacy_test {
namespace {

// Plays single hands from a known deck and compares the balance, the labels and the number of
// cards with worked-out values. The parameterised test sends a HandCase through Open, Stack, Bet
// and PlayHand, and PlayHand returns a Seen gathered step by step, because the labels and cards
// are gone once the table is cleared. The tests after the table stop in the middle of a hand, or
// play a second one, to look at state that a finished hand no longer shows. They drive the table
// with Press, Offered and Settled, which wait for the right phase before going on.
struct HandCase {
  const char* name;
  // The dealer's first card is the one face up, the second the hole card. Draws are taken in the
  // order given by whoever draws next, player or dealer: with 6 and 4 against a standing player,
  // draws of 2 and 5 bring the dealer to 17.
  std::vector<std::string> player, dealer, draws;
  // PlayHand finishes only after every action has been clicked, so the list must match the hand
  // exactly. A dealer's ace needs Insure or Dont before Stay, unless a player's natural settles
  // the hand first; a hand ended by the peek takes no Stay.
  std::vector<std::string> actions;
  // Includes the insurance, which costs 50 here: a won hand with a lost insurance gives 100 - 50 =
  // 50.
  int net;  // change of the balance from before the bet of 100
  // The amount in the label is the win of the hand alone, so it reads 100 even where a lost
  // insurance brings the net down to 50.
  std::vector<std::string> results;
  // A bust is shown in its own label and leaves the result label empty, so the bust case expects
  // no results.
  std::vector<std::string> busts;
  // The last count seen before the table was cleared. Two means that the dealer did not draw, as
  // when the player reaches 21 by hits against a dealer's 16.
  size_t dealer_cards;
  // PlayHand adds up both hands of a split; without one this is the length of the first hand.
  size_t player_cards;
};

// Keeps a failure message down to the case's name instead of a dump of the struct's bytes.
void PrintTo(const HandCase& c, std::ostream* out) {
  *out << c.name;
}

class Hands : public LegacyTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(Hands, PlayOutAsDealt) {
  const HandCase& c = GetParam();
  Open(1000);
  Stack(c.player, c.dealer, c.draws);
  // One chip of 100, which leaves the balance at 900 while the hand is played.
  Bet({4});
  const Seen seen = PlayHand(h, c.actions);
  EXPECT_EQ(game().myMoney - 1000, c.net);
  EXPECT_EQ(seen.results, c.results);
  EXPECT_EQ(seen.busts, c.busts);
  EXPECT_EQ(seen.dealer_cards, c.dealer_cards);
  EXPECT_EQ(seen.player_cards, c.player_cards);
  // This holds because no level reward is paid: Open stores an experience of 500, and the 600
  // after this bet earns nothing either. A reward would be added after the balance is stored, and
  // the two would differ.
  EXPECT_EQ(Stored(keys::kMoney), game().myMoney) << "the hand end stores the balance";
}

// An ace counts eleven as long as the hand stays within 21: ace and 6 are 17 and the dealer
// stands, while 5, 5 and ace are 21 and beat 19. In the last case the player stands on ace and 6
// as 17, and the dealer's 10 and 6 take an ace as one, which makes 17 and a push. Against the
// dealer's natural the insured hand ends at 1000 - 100 - 50 + 100 = 950, a net of -50.
INSTANTIATE_TEST_SUITE_P(Table, Hands,
                         ::testing::Values(HandCase{"NaturalPaysThreeToTwo",
                                                    {"bC-1", "rH-K"},
                                                    {"rD-9", "bS-7"},
                                                    {},
                                                    {},
                                                    150,
                                                    {"WON\n150"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"NaturalAgainstADealerNaturalPushes",
                                                    {"bC-1", "rH-K"},
                                                    {"rD-1", "bS-Q"},
                                                    {},
                                                    {},
                                                    0,
                                                    {"PUSH"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"InsuranceAgainstADealerNaturalPaysTwoToOne",
                                                    {"rH-9", "bS-8"},
                                                    {"bC-1", "rD-K"},
                                                    {},
                                                    {"Insure"},
                                                    -50,
                                                    {"DEALER WINS"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"DeclinedInsuranceLosesToADealerNatural",
                                                    {"rH-9", "bS-8"},
                                                    {"bC-1", "rD-K"},
                                                    {},
                                                    {"Dont"},
                                                    -100,
                                                    {"DEALER WINS"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"InsuranceWithoutADealerNaturalIsLost",
                                                    {"rH-10", "bS-9"},
                                                    {"bC-1", "rD-6"},
                                                    {},
                                                    {"Insure", "Stay"},
                                                    50,
                                                    {"WON\n100"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"TheDealersPeekFindsAnAceUnderATen",
                                                    {"rH-9", "bS-8"},
                                                    {"rD-K", "bC-1"},
                                                    {},
                                                    {},
                                                    -100,
                                                    {"DEALER WINS"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"ADoubleGetsOneCardAndPaysOnTwiceTheBet",
                                                    {"rH-5", "bS-6"},
                                                    {"rD-10", "bS-7"},
                                                    {"rH-10"},
                                                    {"Double"},
                                                    200,
                                                    {"WON\n200"},
                                                    {},
                                                    2,
                                                    3},
                                           HandCase{"ALostDoubleLosesTwiceTheBet",
                                                    {"rH-5", "bS-6"},
                                                    {"rD-10", "bS-9"},
                                                    {"rH-2"},
                                                    {"Double"},
                                                    -200,
                                                    {"DEALER WINS"},
                                                    {},
                                                    2,
                                                    3},
                                           HandCase{"TheDealerStandsOnSoftSeventeen",
                                                    {"rH-10", "bS-8"},
                                                    {"bC-1", "rD-6"},
                                                    {},
                                                    {"Dont", "Stay"},
                                                    100,
                                                    {"WON\n100"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"TheDealerStandsOnASoftTwentyOneOfThreeCards",
                                                    {"rH-10", "bS-9"},
                                                    {"rD-5", "bS-5"},
                                                    {"bC-1"},
                                                    {"Stay"},
                                                    -100,
                                                    {"DEALER WINS"},
                                                    {},
                                                    3,
                                                    2},
                                           HandCase{"TheDealerDrawsToSeventeen",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-6", "bS-4"},
                                                    {"rH-2", "bC-5"},
                                                    {"Stay"},
                                                    100,
                                                    {"WON\n100"},
                                                    {},
                                                    4,
                                                    2},
                                           HandCase{"ADealerBustPays",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-6", "bS-10"},
                                                    {"rH-K"},
                                                    {"Stay"},
                                                    100,
                                                    {"WON\n100"},
                                                    {},
                                                    3,
                                                    2},
                                           HandCase{"TwentyOneByHitsWinsWithoutTheDealerDrawing",
                                                    {"rH-5", "bS-6"},
                                                    {"rD-6", "bS-10"},
                                                    {"rD-4", "bS-6"},
                                                    {"Hit", "Hit"},
                                                    100,
                                                    {"WON\n100"},
                                                    {},
                                                    2,
                                                    4},
                                           HandCase{"ABustLosesAndTheDealerDoesNotDraw",
                                                    {"rH-10", "bS-6"},
                                                    {"rD-7", "bS-10"},
                                                    {"rD-K"},
                                                    {"Hit"},
                                                    -100,
                                                    {},
                                                    {"BUST"},
                                                    2,
                                                    3},
                                           HandCase{"EqualTotalsPush",
                                                    {"rH-10", "bS-8"},
                                                    {"rD-10", "bS-8"},
                                                    {},
                                                    {"Stay"},
                                                    0,
                                                    {"PUSH"},
                                                    {},
                                                    2,
                                                    2},
                                           HandCase{"ASoftHandCountsElevenOnceItStands",
                                                    {"bC-1", "rD-6"},
                                                    {"rD-10", "bS-6"},
                                                    {"rH-1"},
                                                    {"Stay"},
                                                    0,
                                                    {"PUSH"},
                                                    {},
                                                    3,
                                                    2}),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                           return std::string(info.param.name);
                         });

// The dealer's ace would normally bring up the offer. The natural comes first and returns the
// stake with 150 on top: 900 + 250 = 1150.
TEST_F(Hands, ANaturalIsSettledBeforeAnyInsuranceOffer) {
  Open(1000);
  Stack({"bC-1", "rH-K"}, {"rD-1", "bS-7"});
  Bet({4});
  // No actions are given, so an offer would be left open and the hand would run into PlayHand's
  // time limit.
  const Seen seen = PlayHand(h);
  EXPECT_FALSE(seen.insurance_offered);
  EXPECT_EQ(game().myMoney, 1150);
}

TEST_F(Hands, TheNaturalShowsItsBannerForASecond) {
  Open(1000);
  Stack({"bC-1", "rH-K"}, {"rD-9", "bS-7"});
  Bet({4});
  // Reads whether the label component is enabled, as its text alone would not tell if the banner
  // is showing.
  auto banner = [&] { return h.find("checkScore2")->GetComponent<engine::Label>()->enabled(); };
  // Stops at the first step with the win, so that the second of the banner is measured from its
  // start.
  ASSERT_TRUE(Until([&] { return game().status == Status::Win; }));
  EXPECT_TRUE(banner());
  h.advance(1.1);
  EXPECT_FALSE(banner());
  // The hole card is turned up although the dealer has nothing to play. The check has to come
  // before the table is cleared, as index 1 exists only while the hand lies there.
  EXPECT_FALSE(game().computerCards[1]->face_down());
}

TEST_F(Hands, InsuranceNeedsTheWholeBetCovered) {
  // 160 - 100 leaves 60. That would cover the 50 an insurance costs, but the table asks for the
  // whole bet of 100.
  Open(160);
  Stack({"rH-9", "bS-8"}, {"bC-1", "rD-K"});
  Bet({4});
  Offered();
  ASSERT_EQ(game().myMoney, 60);
  ASSERT_TRUE(h.click("Insure"));
  h.step();
  EXPECT_TRUE(h.is_active("noMoneyPop"));
  EXPECT_TRUE(h.is_active("InsurePanels")) << "the offer stays up";
  EXPECT_EQ(game().myMoney, 60);
  ASSERT_TRUE(h.click("PopUpX"));
  EXPECT_FALSE(h.is_active("noMoneyPop"));
  // The refused click left the offer open, so the hand goes on only after this one.
  ASSERT_TRUE(h.click("Dont"));
  Settled();
  // The dealer has a natural. The stake was taken at the bet, so losing it leaves the 60
  // unchanged.
  EXPECT_EQ(game().myMoney, 60);
}

TEST_F(Hands, TheInsuranceOfOneHandDoesNotCarryToTheNext) {
  Open(1000);
  Stack({"rH-10", "bS-9"}, {"bC-1", "rD-6"});
  Bet({4});
  // 19 beats 17 and the insurance is lost: 1000 - 100 - 50 + 200 = 1050.
  PlayHand(h, {"Insure", "Stay"});
  // Both fields are cleared by the hand end; the second hand below shows that neither reaches its
  // payout.
  EXPECT_EQ(game().insurebet, 0);
  EXPECT_FALSE(game().insure);
  // The rebet places 100 again; the next insurance costs half of it, and a declined one pays
  // nothing against a dealer natural.
  Stack({"rH-9", "bS-8"}, {"bC-1", "rD-K"});
  Deal();
  const Seen seen = PlayHand(h, {"Dont"});
  // A leftover insurance would be paid against this dealer's natural, and the balance would end
  // above 950.
  EXPECT_EQ(game().myMoney, 1050 - 100);
  EXPECT_EQ(seen.results, (std::vector<std::string>{"DEALER WINS"}));
}

TEST_F(Hands, NoHitAfterADouble) {
  Open(1000);
  // The 2 is the card of the double. The 3 lies next in the deck, ready to turn up if a further
  // draw were allowed.
  Stack({"rH-5", "bS-6"}, {"rD-10", "bS-9"}, {"rH-2", "rH-3"});
  Bet({4});
  Press("Double");
  EXPECT_EQ(game().bet, 200);
  EXPECT_EQ(h.text("betText"), "200");
  // The double's card arrives some time after the click, so the test waits for it before trying to
  // hit.
  ASSERT_TRUE(Until([&] { return game().myCards.size() == 3; }));
  h.advance(0.5);
  EXPECT_NE(game().status, Status::Ready);
  // The click may find the button or not; what counts is that no fourth card appears. The click
  // stands first in the condition so that the hand is measured after it.
  EXPECT_FALSE(h.click("Hit") && game().myCards.size() > 3);
  Settled();
  // 5, 6 and 2 make 13, which loses to 19 with the doubled stake: 1000 - 200 = 800.
  EXPECT_EQ(game().myMoney, 800);
}

TEST_F(Hands, ARefusedDoubleOpensTheNoMoneyPopup) {
  // 150 - 100 leaves 50, half of what a double of this bet would cost.
  Open(150);
  Stack({"rH-5", "bS-6"}, {"rD-10", "bS-9"}, {"rH-10"});
  Bet({4});
  Press("Double");
  EXPECT_TRUE(h.is_active("noMoneyPop"));
  EXPECT_EQ(game().bet, 100);
  // The mark is set by the click and not by the money check, so a refused double carries it until
  // the hand ends.
  EXPECT_TRUE(game().missiondouble);
  ASSERT_TRUE(h.click("PopUpClaim"));
  // The claim adds 500 to the 50 that were left, and the hand stays open for play.
  EXPECT_EQ(game().myMoney, 550);
  EXPECT_EQ(h.text("myMoneyText"), "550");
  EXPECT_FALSE(h.is_active("noMoneyPop"));
  // The refused double took no card, so the 10 is still the next draw and 11 becomes 21. The hand
  // then runs to its end without a Stay.
  Press("Hit");  // 21
  Settled();
  // The bet is still the single 100, so the win returns 200: 550 + 200 = 750.
  EXPECT_EQ(game().myMoney, 750);
}

}  // namespace
}  // namespace velmora::legacy_test
