// The table's box rolls: scripted rolls at the tiers' thresholds, the stored counts they add to,
// the tier choice of the popup, and the odds over many seeded rolls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "collection/BoxPick.hpp"
#include "collection/PopupController.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

// Scripts the integers that BoxPick's three roll methods take, then compares the counts in memory
// with those in the preference store. Starting counts go into the store before the component is
// created, because it loads them when it starts. A long seeded run checks the odds without a
// script, and the last table goes through BoxPickSelect, where the popup's activeImageIndex
// decides which roll runs.
enum class Pick { k1, k2, k3 };

// In the table a row raises at most one count, by one, and boxnumber is the tier that won, or 0
// when none did.
struct RollCase {
  const char* name;
  Pick pick;
  std::vector<int> rolls;
  int stored[3];    // the counts before
  int expected[3];  // the counts after, in memory and in the store
  int boxnumber;
  const char* line;  // a log line the roll writes
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const RollCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxRolls : public ::testing::TestWithParam<RollCase> {
 protected:
  engine::testing::Harness h;

  // The reference to an array of three makes a list of another length fail to compile. The engine
  // holds the component, so the returned reference is good only while the harness lives.
  BoxPick& Pick(const int (&stored)[3]) {
    h.prefs().SetInt(keys::kBox1Remaining, stored[0]);
    h.prefs().SetInt(keys::kBox2Remaining, stored[1]);
    h.prefs().SetInt(keys::kBox3Remaining, stored[2]);
    auto* pick = h.engine().CreateObject("BoxPick")->AddComponent<BoxPick>();
    h.step();
    return *pick;
  }
};

TEST_P(BoxRolls, WinTheirTierAtTheThreshold) {
  const RollCase& c = GetParam();
  BoxPick& pick = Pick(c.stored);
  // ScriptInts takes a braced list, not a vector, so the rolls go in one by one. Each call adds to
  // the queue: the row with 9 and 29 needs both, in that order.
  for (int roll : c.rolls)
    h.engine().random().ScriptInts({roll});
  switch (c.pick) {
    case Pick::k1:
      pick.RewardPick1();
      break;
    case Pick::k2:
      pick.RewardPick2();
      break;
    case Pick::k3:
      pick.RewardPick3();
      break;
  }
  EXPECT_EQ(pick.Boxnumber, c.boxnumber);
  const int counts[] = {pick.box1Remaining, pick.box2Remaining, pick.box3Remaining};
  const char* keys[] = {keys::kBox1Remaining, keys::kBox2Remaining, keys::kBox3Remaining};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(counts[i], c.expected[i]) << "tier " << i + 1;
    // The fallback of -1 is no row's expected count, so a key that went missing fails even where 0
    // is expected.
    EXPECT_EQ(h.prefs().GetInt(keys[i], -1), c.expected[i]) << keys[i];
  }
  EXPECT_NE(h.log_text().find(c.line), std::string::npos) << h.log_text();
}

// Tier 1 wins on 8 and misses on 9. In Tier2WhenTier1Misses the 9 misses and the 29 wins tier 2,
// taking 4 to 5. The later rows fix the order: a tier 1 win stops tier 2 from counting as well,
// and three rolls of 29 end at tier 2 before tier 3 can win.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxRolls,
    ::testing::Values(
        RollCase{"Tier1At8", Pick::k1, {8}, {0, 0, 0}, {1, 0, 0}, 1, "Get Box1"},
        RollCase{"NothingAt9", Pick::k1, {9}, {2, 0, 0}, {2, 0, 0}, 0, "box1 rate 9"},
        RollCase{"Tier2WhenTier1Misses", Pick::k2, {9, 29}, {0, 4, 0}, {0, 5, 0}, 2, "Get Box2"},
        RollCase{"Tier1FirstInPick2", Pick::k2, {8, 1}, {3, 4, 0}, {4, 4, 0}, 1, "Get Box1"},
        RollCase{
            "Tier1FirstInPick3", Pick::k3, {1, 1, 1}, {0, 0, 7}, {1, 0, 7}, 1, "Save Complete"},
        RollCase{
            "Tier2AlwaysInPick3", Pick::k3, {29, 29, 29}, {0, 0, 0}, {0, 1, 0}, 2, "box3 rate 29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxRollsOdds, TierOneComesEightTimesInTwentyNine) {
  engine::testing::Harness h({.seed = 20260101});
  auto* pick = h.engine().CreateObject("BoxPick")->AddComponent<BoxPick>();
  h.step();
  // A multiple of 29 keeps the expected value whole: 29000 x 8 / 29 = 8000. The store starts
  // empty, so the count is the number of wins.
  constexpr int kRolls = 29000;
  for (int i = 0; i < kRolls; ++i)
    pick->RewardPick1();
  // 8000 expected; the standard deviation is about 76, so 4% is more than five of them.
  EXPECT_NEAR(pick->box1Remaining, 8000, 320);
  EXPECT_EQ(pick->box2Remaining, 0);
}

TEST(BoxRollsStore, ACountStoredAsTextReadsAsNone) {
  engine::testing::Harness h;
  // Text under a number's key loads as 0, and the next win replaces it with the number 1.
  h.prefs().SetString(keys::kBox1Remaining, "lots");
  auto* pick = h.engine().CreateObject("BoxPick")->AddComponent<BoxPick>();
  h.step();
  EXPECT_EQ(pick->box1Remaining, 0);
  h.engine().random().ScriptInts({1});
  pick->RewardPick1();
  EXPECT_EQ(h.prefs().GetInt(keys::kBox1Remaining, -1), 1);
}

struct SelectCase {
  int active;
  int box1, box2;  // the counts after one selection, rolls 9 then 29
};

class BoxPickSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(BoxPickSelect, RunsThePopupsChosenTier) {
  engine::testing::Harness h;
  engine::GameObject* object = h.engine().CreateObject("Box");
  auto* pick = object->AddComponent<BoxPick>();
  auto* popup = object->AddComponent<PopupController>();
  pick->popupcontroller = popup;
  h.step();
  // Set after the first frame, so nothing done at start-up can change the index under test.
  popup->activeImageIndex = GetParam().active;
  h.engine().random().ScriptInts({9, 29});
  pick->BoxPickSelect();
  EXPECT_EQ(pick->box1Remaining, GetParam().box1);
  EXPECT_EQ(pick->box2Remaining, GetParam().box2);
  // The index is logged even when no roll follows, as with 0 and 4.
  EXPECT_NE(h.log_text().find("activeImageIndex " + std::to_string(GetParam().active)),
            std::string::npos);
}

// 0, the scene's value all along, does nothing; 1 misses on 9; 2 wins tier 2.
INSTANTIATE_TEST_SUITE_P(Table, BoxPickSelect,
                         ::testing::Values(SelectCase{0, 0, 0}, SelectCase{1, 0, 0},
                                           SelectCase{2, 0, 1}, SelectCase{4, 0, 0}));

}  // namespace
}  // namespace velmora
