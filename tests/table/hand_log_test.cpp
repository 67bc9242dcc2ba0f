// Each settled hand writes one info line with its cards, its whole stake (doubles, the split
// hand and insurance included), what came back and the balance after it.
#include <gmock/gmock.h>

#include "platform/engine/log.hpp"
#include "table_fixture.hpp"

namespace velmora::table_test {
namespace {

using ::testing::HasSubstr;

// Plays crafted hands at stage 0 and checks the log afterwards. Each row of the suite pairs a shoe
// and a list of clicks with the exact line expected, cut in two at the stake; the shared body
// plays the hand, picks the hand lines out of the captured log and compares level and text. Payout
// includes the returned stake, so the balance is 1000 - stake + payout: the natural gives 1000 -
// 100 + 250 = 1150. A separate test checks the level of the trace lines.
struct LoggedHand {
  const char* name;
  std::vector<std::string> shoe;
  std::vector<std::string> actions;
  std::string cards;  // the line's part up to the stake
  std::string money;  // the rest
};

void PrintTo(const LoggedHand& c, std::ostream* os) {
  *os << c.name;
}

class HandLog : public TableTest, public ::testing::WithParamInterface<LoggedHand> {
 protected:
  std::vector<engine::LogLine> HandLines() {
    std::vector<engine::LogLine> lines;
    for (const engine::LogLine& line : engine::Log::captured()) {
      // With position 0, rfind can match only at the very start, so this is a prefix test; a line
      // that has "Hand: " further in is not counted.
      if (line.text.rfind("Hand: ", 0) == 0)
        lines.push_back(line);
    }
    return lines;
  }
};

TEST_P(HandLog, OneInfoLinePerHand) {
  const LoggedHand& c = GetParam();
  Shoe(0, c.shoe);
  Open(0, 1000);
  Chip(2);  // 100
  Deal();
  PlayHand(h, c.actions);
  const std::vector<engine::LogLine> lines = HandLines();
  // The fatal form is needed: with no hand line, lines[0] below would read past the end of an
  // empty vector.
  ASSERT_EQ(lines.size(), 1u) << h.log_text();
  EXPECT_EQ(lines[0].level, engine::LogLevel::kInfo);
  EXPECT_EQ(lines[0].text, "Hand: " + c.cards + "; " + c.money);
}

// In the split rows the shoe also fixes who draws when. In SplitDoublesAndDealerBust the fifth and
// sixth cards both go to the first hand (5 + 6 + 10 = 21); only then does the second hand get rH-4
// and rD-2, and the dealer bS-K.
INSTANTIATE_TEST_SUITE_P(
    Table, HandLog,
    ::testing::Values(
        LoggedHand{"DealerBust",
                   {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"},
                   {"Stay"},
                   "player bC-10 bS-8 (18), dealer rH-6 rD-10 bC-9 (25)",
                   "stake 100, payout 200, balance 1100"},
        LoggedHand{"Natural",
                   {"bC-1", "rH-9", "rH-K", "bS-7"},
                   {},
                   "player bC-1 rH-K (21), dealer rH-9 bS-7 (16)",
                   "stake 100, payout 250, balance 1150"},
        LoggedHand{"InsuranceWon",
                   {"bC-10", "rH-1", "bS-7", "rD-K"},
                   {"Insure"},
                   "player bC-10 bS-7 (17), dealer rH-1 rD-K (21)",
                   "stake 150, payout 150, balance 1000"},
        LoggedHand{"SplitLoseAndPush",
                   {"bC-10", "rH-6", "bS-K", "rD-10", "bC-7", "rH-8", "bS-2"},
                   {"Split", "Stay", "Stay"},
                   "player bC-10 bC-7 (17) | bS-K rH-8 (18), dealer rH-6 rD-10 bS-2 (18)",
                   "stake 200, payout 100, balance 900"},
        LoggedHand{"SplitDoublesAndDealerBust",
                   {"bC-5", "rH-6", "rD-5", "bS-10", "bC-6", "bC-10", "rH-4", "rD-2", "bS-K"},
                   {"Split", "Double", "Double"},
                   "player bC-5 bC-6 bC-10 (21) | rD-5 rH-4 rD-2 (11), dealer rH-6 bS-10 bS-K (26)",
                   "stake 400, payout 800, balance 1400"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, TheHandsOwnTraceLinesAreDebugLines) {
  Shoe(0, {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"});
  Open(0, 1000);
  Chip(2);
  Deal();
  PlayHand(h, {"Stay"});
  BettingOpen();
  for (const engine::LogLine& line : engine::Log::captured()) {
    if (line.text.rfind("RestartBetTextMove", 0) == 0 || line.text.rfind("Boxnumber", 0) == 0) {
      EXPECT_EQ(line.level, engine::LogLevel::kDebug) << line.text;
    }
  }
  // The loop above also passes when no line has either prefix, so these two checks are what proves
  // the trace lines were written.
  EXPECT_THAT(h.log_text(), HasSubstr("RestartBetTextMove 0"));
  EXPECT_THAT(h.log_text(), HasSubstr("Boxnumber "));
}

}  // namespace
}  // namespace velmora::table_test
