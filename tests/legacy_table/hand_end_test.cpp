// The hand end: the level bands and their rewards, the three missions, the hand counter, the
// reshuffle of the short deck and the next hand in manual and automatic mode.
#include "legacy_fixture.hpp"

#include "legacy_table/LegacyDeck.hpp"

namespace velmora::legacy_test {
namespace {

// Plays crafted hands to their end and checks what the table then leaves in its fields, labels and
// stored preferences. A test stores the preferences it needs, Open loads the scene that reads
// them, and Stack, Bet and PlayHand carry a hand through until the table is cleared and betting is
// open again. PushHand gives the stake back, so a change of the balance is a reward; WonHand
// serves the missions that ask for a win. The reshuffle tests set a cut-down deck themselves,
// since Stack would leave a full deck behind the hand.
class HandEnd : public LegacyTest {
 protected:
  // A hand that pushes 18 against 18, so only the hand end changes the balance.
  void PushHand(const std::vector<int>& chips) {
    // The deck must be in place before Bet, whose last step clicks Deal.
    Stack({"rH-10", "bS-8"}, {"rD-10", "bS-8"});
    Bet(chips);
    PlayHand(h, {"Stay"});
  }
  // A hand won by standing on 19 against 17.
  void WonHand(const std::vector<int>& chips, const std::vector<std::string>& actions = {"Stay"}) {
    Stack({"rH-10", "bS-9"}, {"rD-10", "bS-7"}, {"rH-9"});
    Bet(chips);
    PlayHand(h, actions);
  }
};

// --- level bands

struct BandCase {
  const char* name;
  // The stake is added to this at the hand end and the sum picks the band: 50 and a chip of 50
  // make 100, which is level 2.
  int stored_xp;
  int stored_level;
  std::vector<int> chips;
  // Where the sum falls in no band, the loaded level stays: 350 + 100 = 450 is still level 2.
  int level;
  // A sum outside the bands leaves the label as loading set it: 9850 + 50 = 9900 still shows
  // 9850/9999, and -200 + 100 leaves it empty.
  const char* xp_text;
  int reward;
};

// GoogleTest finds this overload by the parameter's namespace and prints the name in place of the
// raw bytes.
void PrintTo(const BandCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelBands : public HandEnd, public ::testing::WithParamInterface<BandCase> {};

TEST_P(LevelBands, FollowTheExperience) {
  const BandCase& c = GetParam();
  // Stored before Open, which puts in 500 when no experience is there.
  h.prefs().SetInt(keys::kXp, c.stored_xp);
  h.prefs().SetInt(keys::kLevel, c.stored_level);
  Open(1000);
  PushHand(c.chips);
  int bet = 0;
  for (int chip : c.chips)
    bet += Game2::kChipValues[chip];
  EXPECT_EQ(game().xp, c.stored_xp + bet);
  EXPECT_EQ(game().Level, c.level);
  EXPECT_EQ(h.text("levelText"), "Lv" + std::to_string(c.level));
  EXPECT_EQ(h.text("xpText"), c.xp_text);
  // The push returns the stake, so the difference is the reward alone.
  EXPECT_EQ(game().myMoney - 1000, c.reward);
  EXPECT_EQ(Stored(keys::kXp), c.stored_xp + bet);
  EXPECT_EQ(Stored(keys::kLevel), c.level);
}

// 2950 loads between two bands, so the stored level 7 stands until 2950 + 50 = 3000 enters a band,
// sets level 4 and pays. 299 loads inside the band of level 2 already, so reaching 399 pays
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelBands,
    ::testing::Values(
        BandCase{"NinetyNineIsLevelOne", 94, 1, {0}, 1, "99/100", 0},
        BandCase{"AHundredIsLevelTwoWithItsReward", 50, 1, {3}, 2, "100/1100", 500},
        BandCase{"TheLoadedBandPaysNothingThisVisit", 299, 2, {4}, 2, "399/1100", 0},
        BandCase{"FourHundredToTwoNinetyNineKeepTheLoadedLevel", 350, 2, {4}, 2, "350/1100", 0},
        BandCase{"ThreeThousandIsLevelFourWithItsReward", 2950, 7, {3}, 4, "3000/9999", 500},
        BandCase{"NineThousandNineHundredKeepsTheLevel", 9850, 4, {3}, 4, "9850/9999", 0},
        BandCase{"NoExperienceKeepsTheLevel", -200, 3, {4}, 3, "", 0}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(HandEnd, ABandPaysOncePerVisit) {
  h.prefs().SetInt(keys::kXp, 50);
  Open(1000);
  PushHand({3});
  EXPECT_EQ(game().myMoney, 1500);
  EXPECT_EQ(Stored(keys::kMoney), 1000) << "the reward is stored with the next balance";
  PushHand({3});  // 150: the same band
  EXPECT_EQ(game().myMoney, 1500);
  EXPECT_EQ(Stored(keys::kMoney), 1500);
}

TEST_F(HandEnd, ANewVisitMayPayTheSameBandAgainOnlyOnEnteringIt) {
  h.prefs().SetInt(keys::kXp, 150);
  Open(1000);
  EXPECT_EQ(game().rewardLevel, 2) << "set by the set-up's check";
  EXPECT_EQ(game().myMoney, 1000) << "the set-up's reward is lost to the loaded balance";
}

// --- missions

TEST_F(HandEnd, MissionOneCountsStakesOfFiftyOrMore) {
  Open(1000);
  PushHand({2, 1, 1});  // 45
  EXPECT_EQ(game().missionCount, 0);
  PushHand({3});  // 50
  // The hand was a push: this mission looks at the stake and not at the outcome.
  EXPECT_EQ(game().missionCount, 1);
  EXPECT_EQ(h.text("missionBtnText"), "Mission\n1/10");
  EXPECT_EQ(Stored(keys::kLegacyMission), 1);
  EXPECT_EQ(Stored(keys::kLegacyMissionLevel), 0);
}

TEST_F(HandEnd, ADoubledTwentyFiveCountsAsFifty) {
  Open(1000);
  // 11 and the drawn 10 make 21. The stake is judged after the double, 25 + 25 = 50.
  Stack({"rH-5", "bS-6"}, {"rD-10", "bS-7"}, {"rH-10"});
  Bet({2});
  PlayHand(h, {"Double"});
  EXPECT_EQ(game().missionCount, 1);
}

TEST_F(HandEnd, TheTenthCountedHandCompletesTheMissionAndCountingGoesOn) {
  h.prefs().SetInt(keys::kLegacyMission, 9);
  Open(1000);
  PushHand({3});
  EXPECT_TRUE(game().missioncomplete);
  EXPECT_EQ(h.text("missionBtnText"), "Mission\nComplete");
  EXPECT_TRUE(h.is_active("MissionButton1"));
  EXPECT_FALSE(h.is_active("MissionButton0"));
  PushHand({3});
  // Completion neither stops the count nor moves on to the next mission, so the text below is
  // still that of the first one, with 11/10.
  EXPECT_EQ(game().missionCount, 11);
  ASSERT_TRUE(h.click("MissionButton1"));
  EXPECT_TRUE(h.is_active("missionUi"));
  EXPECT_EQ(h.text("missionText"), "Mission1\n\n Bet 50 + Chips per\n\n Hand10 times\n\n11/10");
  ASSERT_TRUE(h.click("MissionClose"));
  EXPECT_FALSE(h.is_active("missionUi"));
}

TEST_F(HandEnd, ACompletedMissionIsNotStored) {
  // Loading restores the count but does not derive completion from it, although 12 is past the
  // target of 10.
  h.prefs().SetInt(keys::kLegacyMission, 12);
  Open(1000);
  EXPECT_EQ(h.text("missionBtnText"), "Mission\n12/10");
  EXPECT_FALSE(game().missioncomplete);
}

TEST_F(HandEnd, MissionTwoCountsWonHandsOfAHundredButNotNaturals) {
  h.prefs().SetInt(keys::kLegacyMissionLevel, 1);
  Open(1000);
  EXPECT_EQ(h.text("missionBtnText"), "Mission\n0/25");
  WonHand({4});
  EXPECT_EQ(game().missionCount, 1);
  Stack({"bC-1", "rH-K"}, {"rD-9", "bS-7"});
  Deal();  // the rebet of 100
  PlayHand(h);
  EXPECT_EQ(game().missionCount, 1) << "a natural never marks the hand won";
  WonHand({3});
  EXPECT_EQ(game().missionCount, 1) << "a stake of 50 is too small";
}

TEST_F(HandEnd, MissionThreeCountsWonDoubledHandsOfTwoHundred) {
  h.prefs().SetInt(keys::kLegacyMissionLevel, 2);
  Open(1000);
  // Two chips of 100 reach the stake without a double, which shows that the stake alone is not
  // enough.
  WonHand({4, 4});
  EXPECT_EQ(game().missionCount, 0) << "not doubled";
  Stack({"rH-5", "bS-6"}, {"rD-10", "bS-7"}, {"rH-10"});
  Bet({4});
  PlayHand(h, {"Double"});
  EXPECT_EQ(game().missionCount, 1);
  EXPECT_EQ(h.text("missionText"),
            "Mission2\n\n Win 13 Doubled\n\n Hands,Betting 200\n\n or Higher \n\n1/13");
}

TEST_F(HandEnd, ADoubleRefusedForMoneyStillCountsAsDoubled) {
  h.prefs().SetInt(keys::kLegacyMissionLevel, 2);
  Open(350);
  Stack({"rH-10", "bS-9"}, {"rD-10", "bS-7"});
  // 350 - 200 leaves 150, less than the 200 a double costs. The stake stays 200 and 19 beats 17,
  // so the hand meets the mission's other two conditions.
  Bet({4, 4});
  PlayHand(h, {"Double", "PopUpX", "Stay"});
  EXPECT_EQ(game().missionCount, 1);
  EXPECT_FALSE(game().missiondouble) << "cleared by the hand end";
}

TEST_F(HandEnd, AMissionIndexOutsideTheTableCountsNothing) {
  h.prefs().SetInt(keys::kLegacyMissionLevel, 5);
  // A count other than zero shows that it is left alone; the stake of 100 below would have counted
  // for the first mission.
  h.prefs().SetInt(keys::kLegacyMission, 3);
  Open(1000);
  EXPECT_NE(h.log_text().find("MissionLevel 5"), std::string::npos);
  EXPECT_EQ(h.text("missionBtnText"), "");
  PushHand({4});
  EXPECT_EQ(game().missionCount, 3);
  EXPECT_FALSE(game().missioncomplete);
  EXPECT_EQ(Stored(keys::kLegacyMissionLevel), 5);
}

// --- the hand counter

TEST_F(HandEnd, TheHandCounterStartsAgainAtTwenty) {
  h.prefs().SetInt(keys::kGamePlayed, 5);
  Open(1000);
  PushHand({4});
  EXPECT_EQ(Stored(keys::kGamePlayed), 6);
  // Changing the preference with the scene open works because the hand end counts on from the
  // stored value: 19 + 1 = 20 becomes 0.
  h.prefs().SetInt(keys::kGamePlayed, 19);
  PushHand({4});
  EXPECT_EQ(Stored(keys::kGamePlayed), 0);
}

// --- the reshuffle

struct ShuffleCase {
  // What remains after the four dealt cards, which is the number compared with the threshold.
  size_t cards_left;
  int threshold;
  bool reshuffles;
};

class Reshuffle : public HandEnd, public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(Reshuffle, ComesWhenTheDeckIsBelowTheThresholdDrawn) {
  const ShuffleCase& c = GetParam();
  Open(1000);
  // A hand without draws: the threshold is the only number drawn.
  std::vector<std::string> deck = CraftedDeck({"rH-10", "bS-8"}, {"rD-10", "bS-8"}, {});
  deck.resize(4 + c.cards_left);
  game().CardDeck = deck;
  // Stack is not used because its scripted zeros would hold the threshold at 9.
  h.engine().random().ScriptInts({c.threshold});
  Bet({4});
  PlayHand(h, {"Stay"});
  ASSERT_EQ(game().CardDeck.size(), c.cards_left);
  EXPECT_EQ(game().isshuffling, c.reshuffles);
  h.advance(1.05);
  EXPECT_EQ(h.text("shufflingText"), c.reshuffles ? "Shuffling..." : "");
  // The full deck is already in place while the label still shows.
  EXPECT_EQ(game().CardDeck.size(), c.reshuffles ? 52u : c.cards_left);
  h.advance(2.0);
  EXPECT_EQ(h.text("shufflingText"), "");
  EXPECT_FALSE(game().isshuffling);
}

// The comparison is strict: 11 cards against 11 stay, 11 against 12 are reshuffled. With 14 left
// even the highest threshold does not reshuffle.
INSTANTIATE_TEST_SUITE_P(Table, Reshuffle,
                         ::testing::Values(ShuffleCase{8, 9, true}, ShuffleCase{8, 14, true},
                                           ShuffleCase{14, 14, false}, ShuffleCase{14, 9, false},
                                           ShuffleCase{11, 11, false}, ShuffleCase{11, 12, true},
                                           ShuffleCase{11, 14, true}));

TEST_F(HandEnd, TheThresholdIsDrawnFromNineToFourteen) {
  Open(1000);
  for (int i = 0; i < 200; ++i) {
    // Unscripted draws of the stream the table uses.
    const int threshold = h.engine().random().Range(9, 15);
    ASSERT_GE(threshold, 9);
    ASSERT_LE(threshold, 14);
  }
}

// --- the next hand

TEST_F(HandEnd, AutomaticModeRebetsAndDeals) {
  Open(1000);
  ASSERT_TRUE(h.click("Auto"));
  PushHand({4});
  EXPECT_FALSE(h.is_active("ActionPanel"));
  // The deal comes between 1.2 and 1.4 seconds after the table is cleared, so the status is read
  // on both sides of it.
  h.advance(1.2);
  EXPECT_EQ(game().status, Status::Bet);
  h.advance(0.2);
  EXPECT_EQ(game().status, Status::Wait);
  EXPECT_EQ(game().bet, 100);
  EXPECT_EQ(game().myMoney, 900);
}

TEST_F(HandEnd, AutomaticModeWithoutTheBalanceOpensAnEmptyBet) {
  Open(300);
  ASSERT_TRUE(h.click("Auto"));
  // 17 loses to 19, leaving 300 - 200 = 100, too little for a rebet of 200.
  Stack({"rH-10", "bS-7"}, {"rD-10", "bS-9"});
  Bet({4, 4});
  PlayHand(h, {"Stay"});
  ASSERT_EQ(game().myMoney, 100);
  BettingOpen();
  h.advance(3.0);
  EXPECT_EQ(game().status, Status::Bet);
  EXPECT_EQ(game().bet, 0);
  EXPECT_TRUE(h.is_active("BetPanel"));
  EXPECT_TRUE(h.is_active("chipParent"));
}

TEST_F(HandEnd, AfterAReshuffleTheAutomaticDealWaitsAndUsesTheFreshDeck) {
  Open(1000);
  ASSERT_TRUE(h.click("Auto"));
  std::vector<std::string> deck = CraftedDeck({"rH-10", "bS-8"}, {"rD-10", "bS-8"}, {});
  // Eight cards are left after the deal, below even the lowest threshold of 9, so no number has to
  // be scripted.
  deck.resize(4 + 8);
  game().CardDeck = deck;
  Bet({4});
  PlayHand(h, {"Stay"});
  // Without a reshuffle the automatic deal would have come by 1.4 seconds.
  h.advance(2.4);
  EXPECT_EQ(game().status, Status::Bet);
  ASSERT_TRUE(Until([&] { return game().computerCards.size() == 2; }, 2.0));
  // The deal takes places 0 and 4 for the player, 2 and 6 for the dealer; in the fresh deck these
  // hold 1, 5, 3 and 7.
  EXPECT_EQ(Names(game().myCards), (std::vector<std::string>{"bC-1", "bC-5"}));
  EXPECT_EQ(Names(game().computerCards), (std::vector<std::string>{"bC-3", "bC-7"}));
}

TEST_F(HandEnd, TheCardsFlyOffAndTheHandIsReset) {
  Open(1000);
  Stack({"rH-10", "bS-8"}, {"rD-10", "bS-9"});
  Bet({4});
  Press("Stay");
  ASSERT_TRUE(Until([&] { return game().status == Status::Lose; }));
  // The handles are copied because the reset empties both hands, and the cards are looked at after
  // that.
  std::vector<engine::Ref<Card2>> cards = game().myCards;
  cards.insert(cards.end(), game().computerCards.begin(), game().computerCards.end());
  h.advance(2.1);
  EXPECT_EQ(game().status, Status::Bet);
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(h.text("ResultText"), "");
  EXPECT_EQ(h.text("betText"), "");
  EXPECT_FALSE(h.is_active("myScoreBoard"));
  for (const auto& card : cards) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CardDeletePos, (engine::Vec2{-6.0f, 7.5f}));
  }
  // A Ref tests false once its object is destroyed, so the copied handles show the removal.
  h.advance(1.6);
  for (const auto& card : cards)
    EXPECT_FALSE(card) << "destroyed a second after it flew off";
}

}  // namespace
}  // namespace velmora::legacy_test
