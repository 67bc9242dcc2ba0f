// Whole hands through the scene: crafted shoes dealt in order, the player's clicks, and what the
// balance, the labels, the sounds and the statistics show afterwards.
#include "table_fixture.hpp"

#include <ostream>
#include <tuple>

#include "shared/format.hpp"

namespace velmora::table_test {
namespace {

// Runs blackjack hands from the shoe to the settled balance. Most rules are rows of one table,
// which a single parameterized body plays at several frame lengths and compares with the balance,
// texts, sounds and counters left behind. A second suite repeats one dealer peek at those frame
// lengths, and the separate tests stop in the middle of a hand to look at scores, refused actions
// and voice calls. Each test lays the shoe before opening the table, then stakes and deals, so the
// cards are known before the first click.
struct HandCase {
  const char* name;
  int stage;
  int money;
  int chip;  // the chip button pressed once for the stake
  // Cards leave the shoe in the order player, dealer, player, dealer, then draws. The dealer's
  // first card is the one showing and the second is the hole card: in PeekFindsAceInTheHole rH-K
  // shows and rD-1 is hidden. A row needs as many further cards as its hand draws.
  std::vector<std::string> shoe;
  // Empty where the hand settles without asking the player anything: a player's natural, or a
  // dealer's ten whose peek finds an ace.
  std::vector<std::string> actions;
  // The opening money less all stakes plus all that comes back. InsuranceLostThenTheHandIsPlayed:
  // 1000 - 100 - 50 = 850. TwoDealerAcesAreNoNatural also loses the 50 but wins the hand: 1000 -
  // 150 + 200 = 1050.
  int money_after;
  std::vector<std::string> results;  // every result text shown, in order
  // Bust texts are collected apart from the results: a player's bust gives "BUST" here and leaves
  // results empty.
  std::vector<std::string> busts;
  // Only the clips listed are looked for. Other sounds may play as well, and an empty list checks
  // nothing.
  std::vector<std::string> clips;  // played at some point of the hand
  int wins;
  // Counts naturals that win. One that pushes against the dealer's natural expects 0 here.
  int naturals;
  // Not one per hand: wins, a push between two naturals and a surrender add 1, while losses and
  // ordinary pushes add 0.
  int counted;  // added to "gamePlayed"
  // This field and the next have defaults and stand last, so a row can leave them out; a row that
  // sets dealer_cards must spell out this one too.
  bool insurance_offered = false;
  // Two means the dealer never drew. In DealerDrawsToSeventeenAgainstTwentyOne the dealer goes 5 +
  // 6 = 11, then 13, then 17 and stops, which makes four.
  size_t dealer_cards = 2;
};

// GoogleTest finds this by argument-dependent lookup, also for a HandCase inside the parameter
// tuple, and so prints the case's name in its messages instead of the raw bytes of the struct.
void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case is played at every frame length: the outcome never depends on how time is sliced.
class Hands : public TableTest,
              public ::testing::WithParamInterface<std::tuple<HandCase, int64_t>> {};

TEST_P(Hands, PlayOutAsDealt) {
  const HandCase& c = std::get<0>(GetParam());
  // Set before the table opens, so that the deal and the peek run at this frame length too, not
  // only the player's turn.
  h.set_frame_micros(std::get<1>(GetParam()));
  Shoe(c.stage, c.shoe);
  // A starting value other than zero shows that the table adds to the stored count; a hand that
  // overwrote it with 0 or 1 would fail the check for 3 + counted.
  h.prefs().SetInt(keys::kGamePlayed, 3);
  Open(c.stage, c.money);
  Chip(c.chip);
  Deal();
  // Plays the hand to its end with the row's clicks and collects what was shown on the way. Result
  // texts and the insurance offer belong to moments within the hand, so they are compared from
  // this record and not read from the scene afterwards.
  const Seen seen = PlayHand(h, c.actions);

  EXPECT_EQ(game().myMoney, c.money_after);
  // A count-up started late in the hand may still be running when the table clears.
  const std::string shown = FormatMoney(c.money_after, ZeroText::kDigit);
  EXPECT_TRUE(Until([&] { return h.text("myMoneyText") == shown; }, 1.0)) << h.text("myMoneyText");
  EXPECT_EQ(Stored(keys::kMoney), c.money_after);
  // Whole lists are compared, so an extra, missing or reordered text fails.
  // InsuranceWonAgainstDealerNatural needs "INSURE SUCCESS" before "DEALER WINS".
  EXPECT_EQ(seen.results, c.results);
  EXPECT_EQ(seen.busts, c.busts);
  for (const std::string& clip : c.clips)
    EXPECT_TRUE(Played(clip)) << clip;
  // The running game and the stored preferences are checked separately: a win that was counted but
  // not saved would pass here and fail on the next line.
  EXPECT_EQ(game().WinCount, c.wins);
  EXPECT_EQ(Stored(keys::kWinCount), c.wins);
  EXPECT_EQ(Stored(keys::kBlackjackCount), c.naturals);
  // One for each hand however it ends, unlike the "gamePlayed" count below, which depends on the
  // outcome.
  EXPECT_EQ(Stored(keys::kPlayCount), 1);
  EXPECT_EQ(Stored(keys::kGamePlayed), 3 + c.counted);
  EXPECT_EQ(seen.insurance_offered, c.insurance_offered);
  EXPECT_EQ(seen.dealer_cards, c.dealer_cards);
}

// The amount appended is the winnings without the stake: a natural on 100 shows 150 although 250
// comes back. This string must stay above kHandCases. Both are built at run time in the order they
// are written, and the rows read it while they are being built.
const std::string kWon = "  WON\n+ ";

// Stage 0 stakes 100 (chip 2) from 1000; Vegas stakes 1000 (chip 0) from 10000.
const HandCase kHandCases[] = {HandCase{"NaturalPaysThreeToTwo",
                                        0,
                                        1000,
                                        2,
                                        {"bC-1", "rH-9", "rH-K", "bS-7"},
                                        {},
                                        1150,
                                        {kWon + "150"},
                                        {},
                                        {"blackjack", "card"},
                                        1,
                                        1,
                                        1},
                               HandCase{"NaturalAgainstDealerNaturalPushes",
                                        0,
                                        1000,
                                        2,
                                        {"bC-1", "rH-1", "rH-K", "bS-Q"},
                                        {},
                                        1000,
                                        {"PUSH"},
                                        {},
                                        {"blackjack"},
                                        0,
                                        0,
                                        1},
                               HandCase{"NaturalUnderDealerAceIsNotOfferedInsurance",
                                        0,
                                        1000,
                                        2,
                                        {"bC-1", "rH-1", "rH-K", "bS-5"},
                                        {},
                                        1150,
                                        {kWon + "150"},
                                        {},
                                        {},
                                        1,
                                        1,
                                        1},
                               HandCase{"InsuranceWonAgainstDealerNatural",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-1", "bS-7", "rD-K"},
                                        {"Insure"},
                                        1000,
                                        {"INSURE SUCCESS", "DEALER WINS"},
                                        {},
                                        {"insurance", "dealerwin"},
                                        0,
                                        0,
                                        0,
                                        true},
                               HandCase{"InsuranceLostThenTheHandIsPlayed",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-1", "bS-7", "rD-5", "bC-3"},
                                        {"Insure", "Stay"},
                                        850,
                                        {"DEALER WINS"},
                                        {},
                                        {"insurance"},
                                        0,
                                        0,
                                        0,
                                        true,
                                        3},
                               HandCase{"DeclinedInsuranceAgainstDealerNatural",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-1", "bS-7", "rD-K"},
                                        {"Dont"},
                                        900,
                                        {"DEALER WINS"},
                                        {},
                                        {},
                                        0,
                                        0,
                                        0,
                                        true},
                               HandCase{"TwoDealerAcesAreNoNatural",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-1", "bS-8", "rD-1", "bC-5"},
                                        {"Insure", "Stay"},
                                        1050,
                                        {kWon + "100"},
                                        {},
                                        {"youwin"},
                                        1,
                                        0,
                                        1,
                                        true,
                                        3},
                               HandCase{"PeekFindsAceInTheHole",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-K", "bS-7", "rD-1"},
                                        {},
                                        900,
                                        {"DEALER WINS"},
                                        {},
                                        {"dealerwin"},
                                        0,
                                        0,
                                        0},
                               HandCase{"PeekFindsNothingAndThePlayerStands",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-K", "bS-7", "rD-7"},
                                        {"Stay"},
                                        1000,
                                        {"PUSH"},
                                        {},
                                        {"myturn"},
                                        0,
                                        0,
                                        0},
                               HandCase{"BustEndsTheHandWithoutDealerDraws",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-9", "bS-6", "rD-8", "bC-K"},
                                        {"Hit"},
                                        900,
                                        {},
                                        {"BUST"},
                                        {"hit", "youbust"},
                                        0,
                                        0,
                                        0},
                               HandCase{"DoubleToTwentyOneAndDealerBust",
                                        0,
                                        1000,
                                        2,
                                        {"bC-5", "rH-9", "bS-6", "rD-7", "bC-K", "rD-10"},
                                        {"Double"},
                                        1200,
                                        {kWon + "200"},
                                        {},
                                        {"21", "dealerbust"},
                                        1,
                                        0,
                                        1,
                                        false,
                                        3},
                               HandCase{"DealerBustPaysEvenMoney",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"},
                                        {"Stay"},
                                        1100,
                                        {kWon + "100"},
                                        {},
                                        {"dealerbust"},
                                        1,
                                        0,
                                        1,
                                        false,
                                        3},
                               HandCase{"HitToTwentyOneEndsTheTurn",
                                        0,
                                        1000,
                                        2,
                                        {"bC-5", "rH-9", "bS-6", "rD-8", "bC-10"},
                                        {"Hit"},
                                        1100,
                                        {kWon + "100"},
                                        {},
                                        {"21", "youwin"},
                                        1,
                                        0,
                                        1},
                               HandCase{"SoftSeventeenPushesAgainstSeventeen",
                                        0,
                                        1000,
                                        2,
                                        {"bC-1", "rH-10", "rD-6", "bS-7"},
                                        {"Stay"},
                                        1000,
                                        {"PUSH"},
                                        {},
                                        {},
                                        0,
                                        0,
                                        0},
                               HandCase{"DealerStandsOnSoftSeventeen",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-1", "bS-8", "rD-6"},
                                        {"Dont", "Stay"},
                                        1100,
                                        {kWon + "100"},
                                        {},
                                        {},
                                        1,
                                        0,
                                        1,
                                        true},
                               HandCase{"DealerDrawsToSeventeenAgainstTwentyOne",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-5", "bS-5", "rD-6", "bC-6", "rH-2", "bS-4"},
                                        {"Hit"},
                                        1100,
                                        {kWon + "100"},
                                        {},
                                        {"21"},
                                        1,
                                        0,
                                        1,
                                        false,
                                        4},
                               HandCase{"SurrenderReturnsHalfAtVegas",
                                        2,
                                        10000,
                                        0,
                                        {"bC-10", "rH-9", "bS-6", "rD-8"},
                                        {"SurrenderBtn"},
                                        9500,
                                        {"SURRENDER"},
                                        {},
                                        {},
                                        0,
                                        0,
                                        1},
                               HandCase{"LossCreditsNothing",
                                        0,
                                        1000,
                                        2,
                                        {"bC-10", "rH-10", "bS-7", "rD-9"},
                                        {"Stay"},
                                        900,
                                        {"DEALER WINS"},
                                        {},
                                        {"dealerwin", "restart"},
                                        0,
                                        0,
                                        0}};

// Pairs the rows with the frame lengths, which gives the tuple that the test body unpacks. The
// generated test name has to carry both parts, since GoogleTest requires names to be unique within
// a suite.
INSTANTIATE_TEST_SUITE_P(Table, Hands, AtEveryFrameLength(kHandCases), CaseAndFrameName<HandCase>);

// Mend: the peek once missed an ace in the hole after long frames, when the hole card had not
// landed by the time the table decided, and the player went on to double.
class SlowFrames : public TableTest, public ::testing::WithParamInterface<int64_t> {};

// The player holds 2 + 9 = 11 against a king with an ace in the hole. The fifth card, rD-8, is
// there for a double that must not happen: it would make 19, which still loses to 21, at twice the
// stake.
TEST_P(SlowFrames, PeekEndsTheHandBeforeElevenCanDoubleAgainstAnAceInTheHole) {
  h.set_frame_micros(GetParam());
  Shoe(0, {"rH-2", "rH-K", "bS-9", "bC-1", "rD-8"});
  Open(0, 1000);
  Chip(2);
  Deal();
  bool turn_given = false;
  // The condition does work of its own: on each poll it looks for a turn and tries to double. It
  // ends the wait once betting is open again and the player's cards are gone.
  ASSERT_TRUE(Until([&] {
    if (game().status == Status::Ready && h.is_active("ActionPanel")) {
      // Recorded before the click, so a turn given by mistake is caught even if the double itself
      // is refused.
      turn_given = true;
      h.click("Double");
    }
    return game().status == Status::Bet && game().myCards.empty();
  }));
  EXPECT_FALSE(turn_given);
  // Only the single stake is lost, 1000 - 100. A double that went through would have left 800.
  EXPECT_EQ(game().myMoney, 900);
  EXPECT_EQ(Stored(keys::kMoney), 900);
}

// The same frame lengths for one fixed hand, so the frame length alone is enough to name the test.
INSTANTIATE_TEST_SUITE_P(Table, SlowFrames, ::testing::ValuesIn(kFrameLengths),
                         [](const auto& info) { return FrameName(info.param); });

// --- edge cases of the actions themselves

TEST_F(TableTest, SoftHandShowsBothTotalsUntilItStands) {
  Shoe(0, {"bC-1", "rH-10", "rD-6", "bS-7"});
  Open();
  Chip(2);
  Deal();
  Turn();
  // The score keeps the ace as 1 until the hand stands, 1 + 6 = 7; only the label shows the soft
  // total beside it.
  EXPECT_EQ(game().myScore, 7);
  EXPECT_EQ(h.text("myScoreText"), "7/17");
  ASSERT_TRUE(h.click("Stay"));
  // The label does not change at once after the click, so it is polled for up to three seconds.
  // The score is read after that, when the ace counts 11.
  ASSERT_TRUE(Until([&] { return h.text("myScoreText") == "17"; }, 3.0));
  EXPECT_EQ(game().myScore, 17);
}

TEST_F(TableTest, AceAndTenCountTwentyOneAtOnce) {
  Shoe(0, {"bC-1", "rH-9", "rH-K", "bS-7"});
  Open();
  Chip(2);
  Deal();
  // Polls for the second card and the label together, as the total is only meaningful once both
  // cards are there. Unlike ace and six, this hand shows a single total without a Stay.
  ASSERT_TRUE(Until([&] { return game().myCards.size() == 2 && h.text("myScoreText") == "21"; }));
  EXPECT_EQ(game().myScore, 21);
}

TEST_F(TableTest, DoubleAfterAHitDoublesNothingButEndsHitting) {
  // The player goes from 2 + 3 to 9 with the hit. The dealer holds 9 + 8 = 17 and stands, so the
  // hand is sure to lose its single stake.
  Shoe(0, {"bC-2", "rH-9", "bS-3", "rD-8", "bC-4"});
  Open();
  Chip(2);
  Deal();
  Press("Hit");
  Turn();
  ASSERT_EQ(game().myCards.size(), 3u);
  ASSERT_TRUE(h.click("Double"));
  // The stake stays at 100 and the balance at 1000 - 100, so the late double took no money.
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
  ASSERT_TRUE(h.click("Hit"));
  // Leaves a second for a card to arrive; counting right after the click would pass even if one
  // were on its way.
  h.advance(1.0);
  EXPECT_EQ(game().myCards.size(), 3u);
  PlayHand(h, {"Stay"});
  EXPECT_EQ(game().myMoney, 900);
}

TEST_F(TableTest, DoubleWithoutTheMoneyChangesNothing) {
  Shoe(0, {"bC-2", "rH-9", "bS-3", "rD-8", "bC-4"});
  // After the stake of 100 only 50 is left, less than the second 100 a double needs.
  Open(0, 150);
  Chip(2);
  Deal();
  Turn();
  ASSERT_TRUE(h.click("Double"));
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 50);
  // A double refused for lack of money leaves the turn as it was, while one pressed after a hit
  // ends hitting.
  ASSERT_TRUE(h.click("Hit"));  // still allowed
  ASSERT_TRUE(Until([&] { return game().myCards.size() == 3; }, 2.0));
}

TEST_F(TableTest, InsuranceNeedsTheWholeBet) {
  Shoe(0, {"bC-10", "rH-1", "bS-7", "rD-K"});
  Open(0, 160);
  Chip(2);  // 60 left: half the bet would do, the table asks for all of it
  Deal();
  ASSERT_TRUE(Until([&] { return h.is_active("InsurePanels"); }));
  ASSERT_TRUE(h.click("Insure"));
  // A refused insurance keeps the question open and takes nothing, so the player can still
  // decline.
  EXPECT_TRUE(h.is_active("InsurePanels"));
  EXPECT_EQ(game().insurebet, 0);
  EXPECT_EQ(game().myMoney, 60);
}

TEST_F(TableTest, SurrenderIsRefusedAfterAHit) {
  // The hit brings the player to 2 + 3 + 4 = 9, far from a bust or 21, so the turn comes back and
  // the surrender is tried during a live turn.
  Shoe(2, {"bC-2", "rH-9", "bS-3", "rD-8", "bC-4", "rH-10"});
  Open(2, 10000);
  Chip(0);
  Deal();
  Turn();
  // Checked before the hit to show that the button is offered on the first two cards; the later
  // refusal is then due to the hit and not to the stage.
  EXPECT_TRUE(h.is_active("SurrenderBtn"));
  ASSERT_TRUE(h.click("Hit"));
  Turn();
  ASSERT_TRUE(h.click("SurrenderBtn"));
  h.advance(1.5);
  // An accepted surrender would show "SURRENDER" and end the turn. After 1.5 seconds the turn is
  // still on and the result text is empty.
  EXPECT_EQ(game().status, Status::Ready);
  EXPECT_EQ(h.text("ResultText"), "");
}

TEST_F(TableTest, NoSurrenderOutsideVegas) {
  // The same four cards as SurrenderReturnsHalfAtVegas, this time at stage 0.
  Shoe(0, {"bC-10", "rH-9", "bS-6", "rD-8"});
  Open(0, 1000);
  Chip(2);
  Deal();
  Turn();
  EXPECT_FALSE(h.is_active("SurrenderBtn"));
}

TEST_F(TableTest, HandTotalVoiceCallsTheTotalAfterAHit) {
  Shoe(0, {"bC-2", "rH-9", "bS-3", "rD-8", "bC-1", "rH-3"});
  Open();
  Chip(2);
  Deal();
  Press("Hit");  // 2 + 3 + ace: soft 16
  Turn();
  // The call names the higher total of a soft hand: 2 + 3 + 1 is 6 or 16, and the clip says 16.
  EXPECT_TRUE(Played("soft16"));
  ASSERT_TRUE(h.click("Hit"));  // + 3: soft 19
  Turn();
  EXPECT_TRUE(Played("soft19"));
}

}  // namespace
}  // namespace velmora::table_test
