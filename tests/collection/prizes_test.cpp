// Set and phase prizes: the popups one after another, each set paid as its popup opens, the
// phase prize paid when its popup closes and the next phase starting with an empty collection;
// prizes never lost or stuck when the room closes or the game is killed on the way.
#include <limits>
#include <string>

#include "collection_fixture.hpp"

namespace velmora::collection_test {
namespace {

class PrizesTest : public RoomTest {
 protected:
  // Every card but `missing` owned, with the sets wholly owned stored as completed.
  void OwnAllBut(const std::set<int>& missing, int phase = 1) {
    std::set<int> owned = AllCardIds();
    for (int id : missing)
      owned.erase(id);
    StoreInventory(owned);
    for (int set = 1; set <= collection::kSetCount; ++set) {
      bool whole = true;
      for (int id : SetCardIds(set))
        whole = whole && owned.contains(id);
      h().prefs().SetInt(keys::SetCompletedKey(set - 1), whole ? 1 : 0);
    }
    h().prefs().SetInt(keys::kCurrentPhase, phase);
  }
  // One bronze box completes AFRICA, then SOUTH AMERICA: AFRICA's popup is up, SOUTH
  // AMERICA's waits.
  void CompleteTwoSets() {
    h().prefs().SetInt(keys::kMoney, 0);
    OwnAllBut({109, 209});
    Open();
    ScriptDraw(0, {209, 109});
    OpenBox(1);
    CloseResults();
  }
  void ClosePopup(const char* button) {
    ASSERT_TRUE(h().click(button));
    h().step(2);
  }
};

TEST_F(PrizesTest, TheLastCardOfASetShowsItsPopupAndPaysItsPrizeAsThePopupOpens) {
  h().prefs().SetInt(keys::kMoney, 1000);
  OwnAllBut({109, 301});
  Open();
  ScriptDraw(0, {109, 101});  // BRAZIL completes SOUTH AMERICA; PARAGUAY is a duplicate
  OpenBox(1);
  EXPECT_FALSE(h().is_active("setCompletionPopup"));
  CloseResults();
  ASSERT_TRUE(h().is_active("setCompletionPopup"));
  EXPECT_EQ(h().text("setCompletionText"), "SOUTH AMERICA");
  EXPECT_EQ(h().text("rewardText"), "50000");
  EXPECT_EQ(room().getMoney, 1000 + 100 + 50000);
  EXPECT_EQ(Stored(keys::kMoney), 51100);
  EXPECT_EQ(Stored(keys::SetCompletedKey(0).c_str()), 1);
  EXPECT_TRUE(room().AllSets[0].IsCompleted);
  ClosePopup("SetPopupClose");
  EXPECT_FALSE(h().is_active("setCompletionPopup"));
  EXPECT_FALSE(h().is_active("allSetsCompletionPopup")) << "NORTH AMERICA is still open";
}

TEST_F(PrizesTest, ADrawThatCompletesTwoSetsShowsTwoPopupsOneAfterTheOther) {
  h().prefs().SetInt(keys::kMoney, 0);
  OwnAllBut({109, 209, 309});
  Open();
  ScriptDraw(0, {209, 109});
  OpenBox(1);
  CloseResults();
  EXPECT_EQ(h().text("setCompletionText"), "AFRICA") << "in the order the cards were drawn";
  EXPECT_EQ(room().getMoney, 70000) << "the second set pays when its own popup opens";
  ClosePopup("SetPopupClose");
  ASSERT_TRUE(h().is_active("setCompletionPopup"));
  EXPECT_EQ(h().text("setCompletionText"), "SOUTH AMERICA");
  EXPECT_EQ(room().getMoney, 120000);
  ClosePopup("SetPopupClose");
  EXPECT_FALSE(h().is_active("setCompletionPopup"));
  EXPECT_FALSE(h().is_active("allSetsCompletionPopup"));
}

struct PhaseCase {
  int phase;
  int32_t prize;
  int next_phase;
};

class PhasePrizeTest : public PrizesTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhasePrizeTest, TheFifthSetOpensThePhasePopupWhichPaysWhenClosedAndEmptiesTheCollection) {
  const PhaseCase& c = GetParam();
  h().prefs().SetInt(keys::kMoney, 0);
  OwnAllBut({509}, c.phase);
  Open();
  ScriptDraw(0, {509, 101});
  OpenBox(1);
  CloseResults();
  EXPECT_EQ(h().text("setCompletionText"), "EUROPE");
  EXPECT_FALSE(h().is_active("allSetsCompletionPopup")) << "the set's popup comes first";
  ClosePopup("SetPopupClose");
  ASSERT_TRUE(h().is_active("allSetsCompletionPopup"));
  EXPECT_EQ(h().text("allSetsCompletionText"),
            "축하합니다! 모든 세트를 완성했습니다! (Phase " + std::to_string(c.phase) + ")");
  EXPECT_EQ(h().text("allSetsRewardText"), "보상: " + std::to_string(c.prize) + " 골드");
  const int32_t before = room().getMoney;
  EXPECT_EQ(before, 100 + 150000) << "nothing paid for the phase yet";

  ClosePopup("PhasePopupClose");
  EXPECT_EQ(room().getMoney, before + c.prize);
  EXPECT_EQ(Stored(keys::kMoney), before + c.prize);
  EXPECT_EQ(room().Phase, c.next_phase);
  EXPECT_EQ(Stored(keys::kCurrentPhase), c.next_phase);
  EXPECT_TRUE(room().PlayerInventory.empty());
  EXPECT_EQ(room().StarCount, 0);
  EXPECT_EQ(h().prefs().GetString(keys::kPlayerInventory, ""), "{\"items\":[]}");
  for (int position = 0; position < collection::kSetCount; ++position) {
    EXPECT_FALSE(room().AllSets[static_cast<size_t>(position)].IsCompleted);
    EXPECT_EQ(Stored(keys::SetCompletedKey(position).c_str()), 0);
  }
  // Closing it again pays nothing more.
  room().CloseAllSetsCompletionPopup();
  EXPECT_EQ(room().getMoney, before + c.prize);
}

INSTANTIATE_TEST_SUITE_P(EachPhase, PhasePrizeTest,
                         ::testing::Values(PhaseCase{1, 300000, 2}, PhaseCase{2, 500000, 3},
                                           PhaseCase{3, 800000, 1}));

TEST_F(PrizesTest, PrizesAtTheTopOfTheChipRangeStopThere) {
  h().prefs().SetInt(keys::kMoney, std::numeric_limits<int32_t>::max() - 10);
  OwnAllBut({509});
  Open();
  ScriptDraw(0, {509, 101});
  OpenBox(1);
  CloseResults();
  ClosePopup("SetPopupClose");
  ClosePopup("PhasePopupClose");
  EXPECT_EQ(room().getMoney, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Stored(keys::kMoney), std::numeric_limits<int32_t>::max());
}

TEST_F(PrizesTest, AWholeCollectionStoredAsCompletedOpensThePhasePopupAtActivation) {
  h().prefs().SetInt(keys::kMoney, 0);
  OwnAllBut({}, 2);
  Open();
  ASSERT_TRUE(h().is_active("allSetsCompletionPopup"));
  EXPECT_FALSE(h().is_active("setCompletionPopup")) << "every set was paid already";
  EXPECT_EQ(room().getMoney, 0);
  ClosePopup("PhasePopupClose");
  EXPECT_EQ(room().getMoney, 500000);
  EXPECT_EQ(room().Phase, 3);
}

TEST_F(PrizesTest, PopupsCutShortByLeavingTheRoomRunAgainWhenItReopens) {
  CompleteTwoSets();
  EXPECT_EQ(h().text("setCompletionText"), "AFRICA");
  EXPECT_EQ(room().getMoney, 70000);
  HideRoom();
  ShowRoom();
  // AFRICA's popup still stands over the room; SOUTH AMERICA's follows it, paid once.
  ASSERT_TRUE(h().is_active("setCompletionPopup"));
  EXPECT_EQ(h().text("setCompletionText"), "SOUTH AMERICA");
  EXPECT_EQ(room().getMoney, 120000);
  ClosePopup("SetPopupClose");
  EXPECT_FALSE(h().is_active("setCompletionPopup"));
  HideRoom();
  ShowRoom();
  EXPECT_FALSE(h().is_active("setCompletionPopup"));
  EXPECT_EQ(room().getMoney, 120000);
}

TEST_F(PrizesTest, ASetWhosePopupNeverOpenedBeforeAKillIsPaidAtTheNextStart) {
  CompleteTwoSets();
  // Killed while AFRICA's popup shows: SOUTH AMERICA was never paid, so it is not stored as
  // completed.
  EXPECT_EQ(Stored(keys::SetCompletedKey(1).c_str()), 1);
  EXPECT_EQ(Stored(keys::SetCompletedKey(0).c_str()), 0);
  Restart();
  Open();
  ASSERT_TRUE(h().is_active("setCompletionPopup"));
  EXPECT_EQ(h().text("setCompletionText"), "SOUTH AMERICA");
  EXPECT_EQ(room().getMoney, 120000);
}

}  // namespace
}  // namespace velmora::collection_test
