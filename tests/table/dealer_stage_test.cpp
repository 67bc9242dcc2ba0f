// The dealer ladder at the table: bankrolls and what takes from them, the bankruptcy with its
// control and popup, the next dealer of every rung kept across a restart, and the mends: the
// ladder starts again after its last dealer or from a rung outside it, the popup's button
// re-enters the next-hand step only between hands, and the bankroll never wraps.
#include <limits>

#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/image.hpp"
#include "shared/format.hpp"
#include "table/DealerStage.hpp"
#include "table_fixture.hpp"

namespace velmora::table_test {
namespace {

constexpr int32_t kMaxChips = std::numeric_limits<int32_t>::max();

// Player 17 against the dealer's 20: a stand loses.
const std::vector<std::string> kLosingHand{"bC-10", "rH-10", "rD-7", "bS-10"};

struct Rung {
  int stage;
  int dealer;
  std::string name;
  int32_t bankroll;
  int32_t left;
};

class DealerLadderTest : public TableTest {
 protected:
  DealerStage& ladder() { return *DealerStage::Instance; }

  void StoreLadder(const Rung& rung) {
    h.prefs().SetInt(keys::kDealerStage, rung.stage);
    h.prefs().SetInt(keys::kDealerInt, rung.dealer);
    h.prefs().SetString(keys::kDealerName, rung.name);
    h.prefs().SetInt(keys::kDealerMoney, rung.bankroll);
    h.prefs().SetInt(keys::kDealerCurrentMoney, rung.left);
  }

  void ExpectRung(const Rung& rung) {
    EXPECT_EQ(ladder().Dealerstageint, rung.stage);
    EXPECT_EQ(ladder().Dealerint, rung.dealer);
    EXPECT_EQ(ladder().DealerName, rung.name);
    EXPECT_EQ(ladder().DealerMoney, rung.bankroll);
    EXPECT_EQ(ladder().DealerCurrentMoney, rung.left);
    EXPECT_EQ(h.text("DealerNameText"), rung.name);
    EXPECT_EQ(h.text("DealerMoneyText"), FormatMoney(rung.bankroll, ZeroText::kEmpty));
    EXPECT_EQ(h.text("DealerCurrentMoneyText"), FormatMoney(rung.left, ZeroText::kEmpty));
  }

  // Plays the dealt hand to its end and waits for the next-hand step that follows it.
  void FinishHand(const std::vector<std::string>& actions) {
    h.clear_log();
    PlayHand(h, actions);
    ASSERT_TRUE(Until([&] { return h.log_text().find("RestartCheck") != std::string::npos; }));
  }

  // A losing hand of the smallest chip, which leaves the bankroll alone.
  void LoseAHand() {
    Chip(0);
    Deal();
    FinishHand({"Stay"});
  }

  // Taps the control that appears once a broke dealer is found between hands.
  void CallTheNextDealer() {
    ASSERT_TRUE(Until([&] { return h.is_active("DealerBankrup"); }, 1.0));
    ASSERT_TRUE(h.click("DealerBankrup"));
  }

  std::string PopupPortrait() {
    engine::GameObject* portrait = h.find("DealerBankrupPopup")->child(DealerStage::kPortraitChild);
    auto* renderer = portrait->GetComponent<engine::SpriteRenderer>();
    return renderer->sprite() ? renderer->sprite()->name() : "(none)";
  }
};

TEST_F(DealerLadderTest, FirstLaunchDealerLosesHerHundredToAWinAndGoesBroke) {
  Shoe(0, {"bC-10", "rH-10", "rD-10", "bS-7"});  // 20 against 17
  Open();
  ExpectRung({1, 1, "Ashely", 100, 100});
  EXPECT_FALSE(ladder().DealerChangeYes);
  Chip(2);  // 100
  Deal();
  FinishHand({"Stay"});
  ExpectRung({1, 1, "Ashely", 100, 0});
  EXPECT_EQ(Stored(keys::kDealerCurrentMoney), 0);
  EXPECT_TRUE(ladder().DealerChangeYes);
  h.step();
  EXPECT_TRUE(h.is_active("DealerBankrup"));
  EXPECT_EQ(h.text("DealerBankrupCaption"), "NEXT DEALER");
}

struct HandCase {
  const char* name;
  int stage;
  std::vector<std::string> cards;
  std::vector<std::string> actions;
  int32_t taken;  // from a bankroll of 100,000, with the table's smallest chip staked
};

void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.name;
}

class DealerLadderHands : public DealerLadderTest,
                          public ::testing::WithParamInterface<HandCase> {};

// Every win takes both stakes of the hand; nothing else touches the bankroll.
TEST_P(DealerLadderHands, TakesTheStakesOfEveryWin) {
  const HandCase& c = GetParam();
  StoreLadder({1, 3, "Blake", 100000, 100000});
  Shoe(c.stage, c.cards);
  Open(c.stage, 1'000'000);
  Chip(0);
  Deal();
  FinishHand(c.actions);
  EXPECT_EQ(ladder().DealerCurrentMoney, 100000 - c.taken);
  EXPECT_EQ(Stored(keys::kDealerCurrentMoney), 100000 - c.taken);
  EXPECT_FALSE(ladder().DealerChangeYes);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, DealerLadderHands,
    ::testing::Values(
        HandCase{"Win", 0, {"bC-10", "rH-10", "rD-10", "bS-7"}, {"Stay"}, 10},
        HandCase{"Natural", 0, {"bC-1", "rH-10", "rD-K", "bS-7"}, {}, 10},
        HandCase{"DealerBust", 0, {"bC-10", "rH-10", "rD-10", "bS-6", "rD-9"}, {"Stay"}, 10},
        HandCase{"DoubledWin", 0, {"bC-6", "rH-10", "rD-5", "bS-7", "rH-10"}, {"Double"}, 20},
        // Each winning split hand is charged both stakes.
        HandCase{"SplitBothWin",
                 0,
                 {"bC-8", "rH-10", "rD-8", "bS-7", "rH-10", "bC-10"},
                 {"Split", "Stay", "Stay"},
                 40},
        HandCase{"SplitOneWins",
                 0,
                 {"bC-8", "rH-10", "rD-8", "bS-7", "rH-10", "bC-5", "rD-K"},
                 {"Split", "Stay", "Hit"},
                 20},
        HandCase{"Lose", 0, kLosingHand, {"Stay"}, 0},
        HandCase{"Push", 0, {"bC-10", "rH-10", "rD-8", "bS-8"}, {"Stay"}, 0},
        HandCase{"Bust", 0, {"bC-10", "rH-10", "rD-6", "bS-7", "rH-K"}, {"Hit"}, 0},
        HandCase{"Surrender", 2, {"bC-10", "rH-10", "rD-6", "bS-8"}, {"SurrenderBtn"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LossCase {
  int32_t left, bet, bet2, expected;
};

TEST_F(DealerLadderTest, ABankrollStopsAtZeroAndNeverWraps) {
  Open();
  const LossCase cases[] = {{250, 300, 0, 0},
                            {250, 100, 100, 50},
                            {kMaxChips, kMaxChips, kMaxChips, 0},
                            {1000, 0, 0, 1000}};
  for (const LossCase& c : cases) {
    ladder().DealerCurrentMoney = c.left;
    game().bet = c.bet;
    game().bet2 = c.bet2;
    ladder().DealerMoneyChange();
    EXPECT_EQ(ladder().DealerCurrentMoney, c.expected)
        << c.left << " - " << c.bet << " - " << c.bet2;
    EXPECT_EQ(h.text("DealerCurrentMoneyText"), FormatMoney(c.expected, ZeroText::kEmpty));
  }
}

struct StepCase {
  const char* name;
  Rung broke;
  Rung next;
  int dealer_max = 3;
  bool warned = false;  // a rung outside the ladder is reported
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class DealerLadderSteps : public DealerLadderTest,
                          public ::testing::WithParamInterface<StepCase> {};

// The whole way: a broke dealer found after a hand, the control, the popup 2 s later with the new
// dealer's portrait, its button, the next hand storing the ladder, and the table loaded again.
TEST_P(DealerLadderSteps, TheNextDealerComesInAndStaysAcrossARestart) {
  const StepCase& c = GetParam();
  StoreLadder(c.broke);
  std::vector<std::string> shoe = kLosingHand;
  shoe.insert(shoe.end(), kLosingHand.begin(), kLosingHand.end());
  Shoe(0, shoe);
  Open();
  ladder().DealerMax = c.dealer_max;
  LoseAHand();
  EXPECT_TRUE(ladder().DealerChangeYes);
  h.clear_log();
  CallTheNextDealer();
  ExpectRung(c.next);
  EXPECT_EQ(h.log_text().find("Dealer ladder: ") != std::string::npos, c.warned) << h.log_text();
  h.step();
  EXPECT_FALSE(h.is_active("DealerBankrup"));

  h.advance(DealerStage::kPopupDelay - 0.1 - 1.0 / 60);
  EXPECT_FALSE(h.is_active("DealerBankrupPopup"));
  h.advance(0.1);
  ASSERT_TRUE(h.is_active("DealerBankrupPopup"));
  EXPECT_EQ(PopupPortrait(), c.next.name);
  EXPECT_EQ(ladder().DealerBankrupPopupImage.get(),
            h.find("DealerBankrupPortrait")->GetComponent<engine::SpriteRenderer>());
  h.step();
  const auto* shown = h.find("DealerBankrupPortrait")->GetComponent<engine::Image>();
  ASSERT_TRUE(shown->sprite());
  EXPECT_EQ(shown->sprite()->name(), c.next.name);

  ASSERT_TRUE(h.click("DealerBankrupButton"));
  EXPECT_FALSE(h.is_active("DealerBankrupPopup"));
  EXPECT_FALSE(ladder().DealerChangeYes);
  Deal();
  FinishHand({"Stay"});
  EXPECT_EQ(Stored(keys::kDealerStage), c.next.stage);
  EXPECT_EQ(h.prefs().GetString(keys::kDealerName, ""), c.next.name);

  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  ExpectRung(c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DealerLadderSteps,
    ::testing::Values(
        StepCase{"Stage1Dealer1", {1, 1, "Ashely", 100, 0}, {1, 2, "Sofia", 3000, 3000}},
        StepCase{"Stage1Dealer2", {1, 2, "Sofia", 3000, 0}, {1, 3, "Blake", 10000, 10000}},
        StepCase{"Stage1Dealer3", {1, 3, "Blake", 10000, 0}, {2, 1, "Ashely", 15000, 15000}},
        StepCase{"Stage2Dealer1", {2, 1, "Ashely", 15000, 0}, {2, 2, "Sofia", 30000, 30000}},
        StepCase{"Stage2Dealer2", {2, 2, "Sofia", 30000, 0}, {2, 3, "Blake", 80000, 80000}},
        // After the last dealer the ladder starts again, with the first dealer's full bankroll.
        StepCase{"Stage2Dealer3", {2, 3, "Blake", 80000, 0}, {1, 1, "Ashely", 500, 500}},
        StepCase{"StoredStageOutsideTheLadder",
                 {7, 1, "Blake", 80000, 0},
                 {1, 1, "Ashely", 500, 500},
                 3,
                 true},
        StepCase{"StoredDealerOutsideTheLadder",
                 {1, 9, "Sofia", 3000, 0},
                 {1, 1, "Ashely", 500, 500},
                 3,
                 true},
        StepCase{
            "FourDealersPerStage", {1, 3, "Blake", 10000, 0}, {1, 1, "Ashely", 500, 500}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DealerLadderTest, ASolventDealerCalledOutOnlyRefillsHerBankroll) {
  Open();
  ladder().DealerBankrup();
  ExpectRung({1, 1, "Ashely", 500, 500});
  h.advance(DealerStage::kPopupDelay);
  EXPECT_TRUE(h.is_active("DealerBankrupPopup"));
  EXPECT_EQ(PopupPortrait(), "Ashely");
}

TEST_F(DealerLadderTest, ANegativeStoredBankrollReadsAsBroke) {
  StoreLadder({1, 2, "Sofia", 3000, -40});
  Open();
  ExpectRung({1, 2, "Sofia", 3000, 0});
  EXPECT_NE(h.log_text().find("reads as 0"), std::string::npos);
}

// Between hands the popup's button goes on to the next hand as the table's own popups do;
// during a hand that step would start a second hand over the first, so it only closes.
TEST_F(DealerLadderTest, ThePopupsButtonReentersTheNextHandStepOnlyBetweenHands) {
  Shoe(0, kLosingHand);
  StoreLadder({1, 2, "Sofia", 3000, 0});
  Open();
  ladder().DealerBankrup();
  h.advance(DealerStage::kPopupDelay);
  ASSERT_TRUE(h.is_active("DealerBankrupPopup"));
  Chip(0);
  Deal();
  Turn();
  h.clear_log();
  ASSERT_TRUE(h.click("DealerBankrupButton"));
  EXPECT_FALSE(h.is_active("DealerBankrupPopup"));
  EXPECT_EQ(h.log_text().find("RestartCheck"), std::string::npos);
  EXPECT_EQ(game().status, Status::Ready);
  FinishHand({"Stay"});

  ladder().DealerBankrup();
  h.advance(DealerStage::kPopupDelay);
  ASSERT_TRUE(h.is_active("DealerBankrupPopup"));
  ASSERT_EQ(game().status, Status::Bet);
  h.clear_log();
  ASSERT_TRUE(h.click("DealerBankrupButton"));
  EXPECT_FALSE(h.is_active("DealerBankrupPopup"));
  EXPECT_NE(h.log_text().find("RestartCheck"), std::string::npos);
}

}  // namespace
}  // namespace velmora::table_test
