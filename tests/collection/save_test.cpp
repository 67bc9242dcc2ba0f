// The collection in the store: a fresh install, what activation rebuilds, the saved collection
// across restarts, stored values that cannot be trusted, and the developer's wipe.
#include <string>

#include "collection_fixture.hpp"

namespace velmora::collection_test {
namespace {

// Tests write the store first, call Open() and then compare the room's fields and labels with what
// was stored. Restart() starts the game again on the same store, so whatever survives it must have
// been saved.
class SaveTest : public RoomTest {};

TEST_F(SaveTest, AFreshInstallOpensAnEmptyPhaseOneCollectionWithAHundredBoxesOfEachTier) {
  Open();
  EXPECT_TRUE(room().PlayerInventory.empty());
  EXPECT_EQ(room().Phase, 1);
  EXPECT_EQ(room().StarCount, 0);
  // With no stored balance the room starts from 1000 chips.
  EXPECT_EQ(room().getMoney, 1000);
  EXPECT_EQ(h().text("balanceText"), "1,000");
  for (const char* label : {"box1text", "box2text", "box3text"})
    EXPECT_EQ(h().text(label), "+100") << label;
  // Asserted first, since the checks below index the sets up to 4.
  ASSERT_EQ(room().AllSets.size(), 5u);
  EXPECT_EQ(room().AllSets[3].SetName, "Asia");
  EXPECT_EQ(room().AllSets[0].RewardText,
            "COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>50K</color>");
  EXPECT_EQ(room().AllSets[4].Items[8].ItemName, "GERMANY");
  EXPECT_EQ(room().AllSets[4].Items[8].ItemImage->name(), "flag_de");
}

// A stored count of 3 has no effect: the tier is offered at 100 whenever the room activates.
TEST_F(SaveTest, StoredBoxCountsAreOfferedAsAHundredAgain) {
  h().prefs().SetInt(keys::kBox2Remaining, 3);
  Open();
  EXPECT_EQ(room().box2Remaining, 100);
  EXPECT_EQ(h().text("box2text"), "+100");
}

// Card 109 completes the first set and 101 is a duplicate, so the balance before the restart is
// 2000 + 100 + 50,000 = 52,100. The set is paid and flagged as its popup opens, which is what
// stops a second payment later.
TEST_F(SaveTest, TheCollectionStarsPhaseAndSetsSurviveARestart) {
  h().prefs().SetInt(keys::kMoney, 2000);
  StoreInventory({101, 102, 103, 104, 105, 106, 107, 108, 201});
  h().prefs().SetInt(keys::kCurrentPhase, 2);
  Open();
  ScriptDraw(0, {109, 101});
  OpenBox(1);
  CloseResults();
  // Taken as copies, because Restart() replaces the room they are read from.
  const std::set<int> before = room().PlayerInventory;
  const int stars = room().StarCount;
  const int32_t money = room().getMoney;

  Restart();
  Open();
  EXPECT_EQ(room().PlayerInventory, before);
  EXPECT_EQ(room().StarCount, stars);
  EXPECT_EQ(room().getMoney, money);
  EXPECT_EQ(room().Phase, 2);
  EXPECT_TRUE(room().AllSets[0].IsCompleted);
  EXPECT_FALSE(room().AllSets[1].IsCompleted);
  EXPECT_FALSE(h().is_active("setCompletionPopup")) << "a paid set is not paid again";
}

// Nothing is stored under the inventory key here, and without a collection both flags count for
// nothing.
TEST_F(SaveTest, SetFlagsAreIgnoredWithoutAStoredCollection) {
  h().prefs().SetInt(keys::SetCompletedKey(0), 1);
  h().prefs().SetInt(keys::SetCompletedKey(4), 1);
  Open();
  for (const ItemSet& set : room().AllSets)
    EXPECT_FALSE(set.IsCompleted) << set.SetName;
}

TEST_F(SaveTest, TheSetFlagsFollowTheSetsPlaceInTheTable) {
  // An empty list is still a readable collection, so the flags are honoured even though no card is
  // owned.
  StoreInventory({});
  // The key takes the set's index in AllSets, counted from 0, whereas card ids count sets from 1:
  // key 0 belongs to the cards 101 to 109.
  h().prefs().SetInt(keys::SetCompletedKey(0), 1);
  h().prefs().SetInt(keys::SetCompletedKey(4), 1);
  Open();
  EXPECT_TRUE(room().AllSets[0].IsCompleted);
  EXPECT_EQ(room().AllSets[0].SetName, "SOUTH AMERICA");
  EXPECT_TRUE(room().AllSets[4].IsCompleted);
  EXPECT_EQ(room().AllSets[4].SetName, "EUROPE");
  EXPECT_FALSE(room().AllSets[2].IsCompleted);
}

// The first field names the case and becomes part of the test name; the second is the raw text put
// under the inventory key.
struct StoredText {
  const char* what;
  const char* text;
};

class UnreadableInventoryTest : public SaveTest,
                                public ::testing::WithParamInterface<StoredText> {};

// One entry of the wrong type rejects the whole list, so the 101 beside a word is lost too.
// Numbers that name no card are treated differently: they are dropped one by one. The flag is
// stored to show that it falls together with the list.
TEST_P(UnreadableInventoryTest, ReadsAsAnEmptyCollectionWithAWarningAndIgnoresTheSetFlags) {
  h().prefs().SetString(keys::kPlayerInventory, GetParam().text);
  h().prefs().SetInt(keys::SetCompletedKey(0), 1);
  Open();
  EXPECT_TRUE(room().PlayerInventory.empty());
  EXPECT_FALSE(room().AllSets[0].IsCompleted);
  EXPECT_NE(h().log_text().find("is not a card list"), std::string::npos) << h().log_text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableInventoryTest,
    ::testing::Values(StoredText{"not json", "{items:"}, StoredText{"an array", "[101,102]"},
                      StoredText{"a number", "101"}, StoredText{"no items", "{\"cards\":[101]}"},
                      StoredText{"items not a list", "{\"items\":101}"},
                      StoredText{"a word among the ids", "{\"items\":[101,\"x\"]}"},
                      StoredText{"empty text", ""}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "not json"
      // becomes "notjson". The results must stay unique.
      std::erase(name, ' ');
      return name;
    });

// The key holds a value of another type here, not a malformed text.
TEST_F(SaveTest, AnInventoryStoredAsAnIntegerReadsAsEmpty) {
  h().prefs().SetInt(keys::kPlayerInventory, 7);
  Open();
  EXPECT_TRUE(room().PlayerInventory.empty());
}

TEST_F(SaveTest, StoredIdsThatNameNoCardAreDroppedAndTheOthersKept) {
  // Five sets of nine cards allow 101 to 109 up to 501 to 509. So 110 is past the end of its set,
  // 601 is past the last set, and 0, -5 and 99 lie below the first card. The repeated 509
  // collapses into one entry of the std::set.
  h().prefs().SetString(keys::kPlayerInventory, "{\"items\":[101,0,110,601,-5,509,509,99]}");
  Open();
  EXPECT_EQ(room().PlayerInventory, (std::set<int>{101, 509}));
  EXPECT_NE(h().log_text().find("dropped the stored card id 601"), std::string::npos);
}

// Each value is stored before its own Open(), so the phase is read afresh every time round.
TEST_F(SaveTest, APhaseOutsideOneToThreeReadsAsOne) {
  for (int stored : {0, 4, -1, 1000}) {
    h().prefs().SetInt(keys::kCurrentPhase, stored);
    Open();
    EXPECT_EQ(room().Phase, 1) << stored;
  }
}

// The refused call comes first, while the store is still full, so the same data shows both
// outcomes.
TEST_F(SaveTest, TheWholeStoreWipeWorksOnlyInDeveloperMode) {
  h().prefs().SetInt(keys::kMoney, 4321);
  h().prefs().SetInt(keys::kLevel, 7);
  StoreInventory({101, 102});
  Open();
  room().ClearAllPlayerPrefs();
  EXPECT_EQ(Stored(keys::kLevel), 7) << "nothing deleted without --dev";
  EXPECT_EQ(room().PlayerInventory.size(), 2u);
  EXPECT_NE(h().log_text().find("developer mode"), std::string::npos);

  h().set_developer_mode(true);
  room().ClearAllPlayerPrefs();
  // The level is not among the values the room writes back, so it stays deleted, while the
  // balance, the phase and the empty inventory are stored again from the room.
  EXPECT_FALSE(h().prefs().HasKey(keys::kLevel));
  EXPECT_TRUE(room().PlayerInventory.empty());
  EXPECT_EQ(Stored(keys::kMoney), 4321) << "the room's balance is written back";
  EXPECT_EQ(Stored(keys::kCurrentPhase), 1);
  EXPECT_EQ(Stored(keys::kBox1Remaining), 1);
  EXPECT_EQ(h().prefs().GetString(keys::kPlayerInventory, ""), "{\"items\":[]}");
}

// Four duplicates at 100 each owe 400, which is stored with the opening. The next activation pays
// it, 1000 + 400 = 1400, and clears the stored amount so that a further start cannot pay it again.
// The stars were credited at the opening and stay at 400.
TEST_F(SaveTest, OwedDuplicateChipsLeftByARestartArePaidAtTheNextActivation) {
  h().prefs().SetInt(keys::kMoney, 1000);
  StoreInventory({101, 102, 103, 104});
  Open();
  ScriptDraw(2, {101, 102, 103, 104});
  OpenBox(3);
  EXPECT_EQ(Stored(keys::kAreadyEarnMoney), 400);
  Restart();  // the panel never closed
  Open();
  EXPECT_EQ(room().getMoney, 1400);
  EXPECT_EQ(room().AreadyEarnMoney, 0);
  EXPECT_EQ(Stored(keys::kMoney), 1400);
  EXPECT_EQ(Stored(keys::kAreadyEarnMoney), 0);
  EXPECT_EQ(room().StarCount, 400);
  h().advance(2.1);
  EXPECT_EQ(h().text("balanceText"), "1,400");
}

// The 200 owed is in the balance by the time the room shows again, though the panel is still up.
// Closing the panel then finds nothing owed, so the balance stays at 1200.
TEST_F(SaveTest, OwedChipsOfAPanelLeftOpenAcrossTheRoomsClosingArePaidOnce) {
  h().prefs().SetInt(keys::kMoney, 1000);
  StoreInventory({101, 102});
  Open();
  ScriptDraw(0, {101, 102});
  OpenBox(1);
  HideRoom();
  ShowRoom();
  EXPECT_EQ(room().getMoney, 1200);
  ASSERT_TRUE(h().is_active("resultPanel"));
  CloseResults();
  EXPECT_EQ(room().getMoney, 1200);
}

}  // namespace
}  // namespace velmora::collection_test
