// The side bet at the table: its switches and spot, the info popup, the stake settled with the
// main hand, the spade check, and that it never makes chips: a stake needs betting and a balance
// that covers it, and switching off gives back only an undealt stake of this betting phase.
#include <limits>

#include "platform/engine/render/sprite_renderer.hpp"
#include "table/sidebet.hpp"
#include "table_fixture.hpp"

namespace velmora::table_test {
namespace {

class SideBetTest : public TableTest {
 protected:
  sidebet& side() { return *sidebet::Instance; }

  std::string SpotChip() {
    const auto& sprite = side().sideBetSprite->sprite();
    return sprite ? sprite->name() : "(none)";
  }

  // Waits until betting is open, with the switches up, and nothing is pending from a chip.
  void Betting() {
    ASSERT_TRUE(Until([&] { return game().status == Status::Bet && h.is_active("sideBetOn"); }));
  }

  int64_t Chips() { return int64_t{game().myMoney} + game().bet; }
};

TEST_F(SideBetTest, OnThenTheSpotStakesOneChipUnit) {
  Open();
  Betting();
  EXPECT_EQ(side().sidebetmoney, 1);
  EXPECT_EQ(side().status, sidebet::Status::popup);
  EXPECT_EQ(side().sidebetRule, 1);
  ASSERT_TRUE(h.click("sideBetOn"));
  EXPECT_EQ(h.text("sideBetText"), "$1");
  EXPECT_TRUE(side().sidebetting);
  EXPECT_EQ(side().status, sidebet::Status::betting);
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  EXPECT_EQ(game().bet, 1);
  EXPECT_EQ(game().myMoney, 999);
  EXPECT_EQ(h.text("sideBetText"), "");
  EXPECT_EQ(SpotChip(), "chip_sin_10");
  EXPECT_TRUE(side().sidebetComplete);

  // On again changes nothing while the stake is down; the spot takes it only once.
  ASSERT_TRUE(h.click("sideBetOn"));
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  EXPECT_EQ(h.text("sideBetText"), "");
  EXPECT_EQ(SpotChip(), "chip_sin_10");
  EXPECT_EQ(game().bet, 1);
}

TEST_F(SideBetTest, TheSpotWhileOffExplainsAndClosingLeavesNoStake) {
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  EXPECT_TRUE(h.is_active("popUpinfo"));
  ASSERT_TRUE(h.click("popUpinfoClose"));
  EXPECT_FALSE(h.is_active("popUpinfo"));
  EXPECT_EQ(side().sidebetmoney, 0);
  ASSERT_TRUE(h.click("sideBetOn"));
  EXPECT_EQ(h.text("sideBetText"), "$0");
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 1000);
  // While switched on the popup stays shut.
  side().infoPopup();
  EXPECT_FALSE(h.is_active("popUpinfo"));
}

TEST_F(SideBetTest, AutoStakesEveryTimeItIsPressed) {
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  ASSERT_TRUE(h.click("sideBetAuto"));
  EXPECT_EQ(game().bet, 2);
  EXPECT_EQ(game().myMoney, 998);
  EXPECT_TRUE(side().sidebetComplete);
  EXPECT_EQ(SpotChip(), "chip_sin_10");
}

TEST_F(SideBetTest, OffBeforeTheDealGivesTheStakeBack) {
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  ASSERT_TRUE(h.click("sideBetAuto"));
  Chip(0);
  ASSERT_TRUE(h.click("sideBetOff"));
  EXPECT_EQ(game().bet, 10);
  EXPECT_EQ(game().myMoney, 990);
  EXPECT_EQ(h.text("sideBetText"), "?");
  EXPECT_EQ(SpotChip(), "(none)");
  EXPECT_FALSE(side().sidebetting);
  EXPECT_FALSE(side().sidebetComplete);
  EXPECT_EQ(side().status, sidebet::Status::popup);
  // Nothing more comes back from a second switch-off.
  ASSERT_TRUE(h.click("sideBetOff"));
  EXPECT_EQ(game().bet, 10);
  EXPECT_EQ(game().myMoney, 990);
}

// The stake joins the main bet: twice it on a win, itself on a push, nothing on a loss.
struct SettleCase {
  const char* name;
  std::vector<std::string> cards;
  int64_t change;  // of the chips held, table included, with 10 + 1 staked
};

void PrintTo(const SettleCase& c, std::ostream* os) {
  *os << c.name;
}

class SideBetSettles : public SideBetTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SideBetSettles, WithTheMainHand) {
  Shoe(0, GetParam().cards);
  Open();
  Chip(0);
  ASSERT_TRUE(h.click("sideBetOn"));
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  ASSERT_EQ(game().bet, 11);
  Deal();
  PlayHand(h, {"Stay"});
  EXPECT_EQ(game().myMoney, 1000 + GetParam().change);
  // The spot keeps its chip into the next betting phase, where switching off gives nothing back.
  EXPECT_EQ(SpotChip(), "chip_sin_10");
  Betting();
  const int64_t chips = Chips();
  ASSERT_TRUE(h.click("sideBetOff"));
  EXPECT_EQ(Chips(), chips);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, SideBetSettles,
    ::testing::Values(SettleCase{"Win", {"bC-10", "rH-10", "rD-10", "bS-7"}, 11},
                      SettleCase{"Push", {"bC-10", "rH-10", "rD-8", "bS-8"}, 0},
                      SettleCase{"Lose", {"bC-10", "rH-10", "rD-7", "bS-10"}, -11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideBetTest, NoStakeOutsideBettingOrBeyondTheBalance) {
  Shoe(0, {"bC-10", "rH-10", "rD-7", "bS-10"});
  Open(0, 0);
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(game().myMoney, 0);
  EXPECT_FALSE(side().sidebetComplete);
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  EXPECT_EQ(game().bet, 0);
  EXPECT_EQ(SpotChip(), "(none)");

  game().myMoney = 100;
  Chip(0);
  Deal();
  Turn();
  // The switches go with the betting bar; the spot stays.
  EXPECT_FALSE(h.is_active("sideBetAuto"));
  ASSERT_TRUE(h.click("sideBetSpotBtn"));
  side().sideBetAutoBet();
  EXPECT_EQ(game().bet, 10);
  EXPECT_EQ(game().myMoney, 90);
}

// Clear gave the stake back already, and a dealt stake is in play: neither returns again.
TEST_F(SideBetTest, OffReturnsNoStakeThatIsNoLongerOnTheTable) {
  Shoe(0, {"bC-10", "rH-10", "rD-7", "bS-10"});
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  ASSERT_TRUE(h.click("Clear"));
  EXPECT_EQ(game().myMoney, 1000);
  ASSERT_TRUE(h.click("sideBetOff"));
  EXPECT_EQ(game().myMoney, 1000);
  EXPECT_EQ(game().bet, 0);

  ASSERT_TRUE(h.click("sideBetAuto"));
  Chip(0);
  Deal();
  Turn();
  side().sideBetDeActive();
  EXPECT_EQ(game().bet, 11);
  EXPECT_EQ(game().myMoney, 989);
}

// The whole bet went back to the balance, so a chip placed afterwards is all main bet.
TEST_F(SideBetTest, AfterClearOrLastBetOffTakesNothingFromTheNewBet) {
  h.prefs().SetInt(keys::kLastBet, 50);
  for (const char* give_back : {"Clear", "LastBet"}) {
    SCOPED_TRACE(give_back);
    Open();
    Betting();
    ASSERT_TRUE(h.click("sideBetAuto"));
    ASSERT_TRUE(h.click(give_back));
    Chip(0);
    const int32_t bet = game().bet;
    ASSERT_TRUE(h.click("sideBetOff"));
    EXPECT_EQ(game().bet, bet);
    EXPECT_EQ(Chips(), 1000);
  }
}

// The table's statistics may sit at their largest value (they saturate, and come from the store):
// a stake that was played is still told apart from the one on the table now.
TEST_F(SideBetTest, OffGivesNothingBackOfAPlayedStakeWhenThePlayCountIsAtItsLargest) {
  h.prefs().SetInt(keys::kPlayCount, std::numeric_limits<int32_t>::max());
  Shoe(0, {"bC-10", "rH-10", "rD-8", "bS-8"});  // a push: every chip comes back
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  Chip(0);
  Deal();
  PlayHand(h, {"Stay"});
  Betting();  // the 11 played are staked again, as the main bet
  ASSERT_EQ(game().bet, 11);
  const int64_t chips = Chips();
  const int32_t bet = game().bet;
  ASSERT_TRUE(h.click("sideBetOff"));
  EXPECT_EQ(game().bet, bet);
  EXPECT_EQ(Chips(), chips);
}

TEST_F(SideBetTest, StakesSaturateInsteadOfWrapping) {
  Open();
  Betting();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  game().bet = kMax;
  game().myMoney = 5;
  side().sideBetAutoBet();
  EXPECT_EQ(game().bet, kMax);
  EXPECT_EQ(game().myMoney, 5);

  game().bet = 1;
  game().myMoney = kMax;
  side().sideBetAutoBet();
  game().myMoney = kMax;
  side().sideBetDeActive();
  EXPECT_EQ(game().myMoney, kMax);
  EXPECT_EQ(game().bet, 1);
}

TEST_F(SideBetTest, TheSpadeCheckCountsTheFirstCardTheSplitButtonRecorded) {
  Shoe(0, {"bS-8", "rH-10", "rD-9", "bS-7"});
  Open();
  side().sideBetCheck();
  EXPECT_EQ(side().sideBetcheckCount, 0);
  Chip(0);
  Deal();
  Press("Split");  // 8 and 9: recorded, not split
  EXPECT_EQ(game().Split, 0);
  side().sideBetCheck();
  side().sideBetCheck();
  EXPECT_EQ(side().sideBetcheckCount, 2);
  game().cardNameArray1 = {"rH", "8"};
  side().sideBetCheck();
  EXPECT_EQ(side().sideBetcheckCount, 2);
}

TEST_F(SideBetTest, InitAndOffClearTheSpot) {
  Open();
  Betting();
  ASSERT_TRUE(h.click("sideBetAuto"));
  side().sidebetInit();
  EXPECT_EQ(SpotChip(), "(none)");
  EXPECT_FALSE(side().sidebetting);
  EXPECT_FALSE(side().sidebetComplete);
  EXPECT_EQ(h.text("sideBetWinMoneyText"), "");
  ASSERT_TRUE(h.click("sideBetOn"));
  side().sidebetoff();
  EXPECT_EQ(h.text("sideBetText"), "");
}

}  // namespace
}  // namespace velmora::table_test
