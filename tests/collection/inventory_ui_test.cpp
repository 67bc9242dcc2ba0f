// The collection screen as the room's door opens it: the phase header, one row per set with its
// owned count and prize line, tiles in colour or as grey placeholders, and missing references.
#include <string>

#include "collection_fixture.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora::collection_test {
namespace {

// Half-intensity tint at full alpha. Colours are compared for equality, so a different tint in the
// screen has to be matched here.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Tests reach the screen in two ways: through the OpenInventory button, as a player does, or by
// calling ShowInventory directly to pass arguments of their own. Those that need a stored
// collection write it before Open().
class InventoryUITest : public RoomTest {
 protected:
  // Looks the pointer up again on each call and dereferences it unchecked, so it must not be
  // called once a test has set inventoryUI to null.
  InventoryUI& screen() { return *room().inventoryUI; }

  // ASSERT_ macros need a function that returns void, and a failure leaves only this helper: the
  // calling test carries on.
  void OpenCollection() {
    ASSERT_TRUE(h().click("OpenInventory"));
    h().step();
    ASSERT_TRUE(h().is_active("inventoryPanel"));
  }

  // Inactive children are skipped, so an index counts visible rows only. The pointers are borrowed
  // from the scene; fetch them again after the screen has been opened again.
  std::vector<engine::GameObject*> Rows() {
    std::vector<engine::GameObject*> rows;
    for (const auto& row : h().find("contentParent")->children()) {
      if (row->active_self())
        rows.push_back(row.get());
    }
    return rows;
  }
  // The child and its Label must both exist, since neither lookup is checked.
  static std::string Text(engine::GameObject& object, const char* child) {
    return object.Find(child)->GetComponent<engine::Label>()->text();
  }
  static engine::Image& ImageOf(engine::GameObject& tile, const char* child) {
    return *tile.Find(child)->GetComponent<engine::Image>();
  }
};

TEST_F(InventoryUITest, AnEmptyCollectionShowsNoneOfNineOnEveryRowAndGreyPlaceholders) {
  Open();
  OpenCollection();
  EXPECT_EQ(h().text("PhaseText"), "<color=#ffdc42ff>Phase1</color>");
  EXPECT_EQ(h().text("RewardText"),
            "COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>300,000 "
            "CHIP</color>");
  // The size is asserted before the rows are indexed, as a shorter list would be read out of
  // range.
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(Text(*rows[0], "SetName"), "SOUTH AMERICA");
  EXPECT_EQ(Text(*rows[3], "SetName"), "Asia");
  // Each row names its own set's prize, here 100K for the third set, while the header above names
  // the phase prize of 300,000.
  EXPECT_EQ(Text(*rows[2], "RewardText"),
            "COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>100K</color>");
  for (engine::GameObject* row : rows) {
    EXPECT_EQ(Text(*row, "AcquiredItemCount"), "(0/9)");
    engine::GameObject* items = row->Find("ItemsParent");
    ASSERT_EQ(items->child_count(), 9);
    for (const auto& tile : items->children()) {
      EXPECT_EQ(ImageOf(*tile, "Image").sprite()->name(), "card_missing");
      EXPECT_EQ(ImageOf(*tile, "Image").color(), kGrey);
      EXPECT_EQ(tile->Find("ItemName")->GetComponent<engine::Label>()->color(), kGrey);
      EXPECT_EQ(ImageOf(*tile, "ItemGrade").color(), kGrey);
    }
  }
  ASSERT_TRUE(h().click("CloseInventory"));
  h().step();
  EXPECT_FALSE(h().is_active("inventoryPanel"));
}

// A card id is its set number times 100 plus its place in the set. So 101, 102 and 109 give the
// first row 3 of 9, and 509 gives the fifth row 1 of 9. Rows and tiles count from 0, which puts
// 109 at row 0, tile 8.
TEST_F(InventoryUITest, OwnedCardsShowTheirFlagAndStarsAndCountTowardTheirSet) {
  StoreInventory({101, 102, 109, 509});
  h().prefs().SetInt(keys::kCurrentPhase, 3);
  Open();
  OpenCollection();
  EXPECT_EQ(h().text("PhaseText"), "<color=#ffdc42ff>Phase3</color>");
  EXPECT_NE(h().text("RewardText").find("800,000 CHIP"), std::string::npos);
  const auto rows = Rows();
  EXPECT_EQ(Text(*rows[0], "AcquiredItemCount"), "(3/9)");
  EXPECT_EQ(Text(*rows[4], "AcquiredItemCount"), "(1/9)");
  engine::GameObject& brazil = *rows[0]->Find("ItemsParent")->child(8);
  EXPECT_EQ(Text(brazil, "ItemName"), "BRAZIL");
  EXPECT_EQ(ImageOf(brazil, "Image").sprite()->name(), "flag_br");
  EXPECT_EQ(ImageOf(brazil, "Image").color(), engine::Color::White());
  EXPECT_EQ(ImageOf(brazil, "ItemGrade").sprite()->name(), "stars_3");
  engine::GameObject& germany = *rows[4]->Find("ItemsParent")->child(8);
  EXPECT_EQ(ImageOf(germany, "ItemGrade").sprite()->name(), "stars_5");
  // Tile 4 stands for card 105, which is not stored, so it stays grey in a row that also holds
  // owned cards.
  engine::GameObject& peru = *rows[0]->Find("ItemsParent")->child(4);
  EXPECT_EQ(ImageOf(peru, "Image").color(), kGrey);
}

// The completion line follows the stored flag and not the count, which stays at 0 of 9. The empty
// list is stored because set flags are ignored when there is no stored collection.
TEST_F(InventoryUITest, ACompletedSetShowsItsCompletionLine) {
  StoreInventory({});
  h().prefs().SetInt(keys::SetCompletedKey(1), 1);
  Open();
  OpenCollection();
  EXPECT_EQ(Text(*Rows()[1], "RewardText"), "SET COMPLETED");
  EXPECT_EQ(Text(*Rows()[1], "AcquiredItemCount"), "(0/9)");
}

TEST_F(InventoryUITest, OpeningTwiceLeavesExactlyOneSetOfRows) {
  Open();
  OpenCollection();
  OpenCollection();
  h().step();
  // Counts all children, hidden ones included, so old rows that were merely deactivated would fail
  // here, whereas Rows() would miss them.
  EXPECT_EQ(h().find("contentParent")->child_count(), 5);
}

// ShowInventory is called directly because a stored phase outside 1 to 3 is read as 1 and would
// never reach the screen. The values 0 and 4 lie just beyond each end of the table.
TEST_F(InventoryUITest, APhaseOutsideTheTableShowsItsHeaderAndLogsInsteadOfThePrize) {
  Open();
  for (int phase : {0, 4}) {
    h().clear_log();
    screen().ShowInventory(&room().AllSets, &room().PlayerInventory, phase, room().phase_rewards());
    EXPECT_EQ(h().text("PhaseText"), "<color=#ffdc42ff>Phase" + std::to_string(phase) + "</color>");
    EXPECT_NE(h().log_text().find("InventoryUI: Invalid phase number: " + std::to_string(phase)),
              std::string::npos);
  }
}

// The stages run in order and each keeps the damage of the one before, from missing data to a
// poorer tile, then a missing panel and finally no screen at all.
TEST_F(InventoryUITest, MissingReferencesAreLoggedAndLeaveOnlyTheirPartOut) {
  Open();
  screen().ShowInventory(nullptr, &room().PlayerInventory, 1, room().phase_rewards());
  EXPECT_NE(h().log_text().find("InventoryUI: allSets or playerInventory is null."),
            std::string::npos);
  EXPECT_FALSE(h().is_active("inventoryPanel"));

  // A tile template without its name: each tile ends after its picture, every row still comes.
  engine::Prefab bare;
  bare.name = "BareTile";
  bare.kind = engine::TransformKind::kRect;
  bare.build = [](kit::GameObject& root) {
    kit::SceneKit(root.engine()).Panel("Image", &root, {0, 0}, {10, 10}, engine::Color::White());
  };
  screen().itemPrefab = bare;
  h().clear_log();
  OpenCollection();
  EXPECT_EQ(Rows().size(), 5u);
  EXPECT_NE(h().log_text().find("InventoryUI: itemPrefab does not have an 'ItemName' Text "
                                "component."),
            std::string::npos);

  // The log is cleared once for both calls below, so the two messages are looked for in their
  // combined output.
  screen().PhaseText = nullptr;
  screen().inventoryPanel = nullptr;
  h().clear_log();
  screen().CloseInventory();
  room().OpenInventory();
  EXPECT_NE(h().log_text().find("InventoryUI: inventoryPanel is not set."), std::string::npos);
  EXPECT_NE(h().log_text().find("InventoryUI: Some required references are not set"),
            std::string::npos);
  // This comes last because screen() dereferences the same pointer.
  room().inventoryUI = nullptr;
  room().OpenInventory();
  EXPECT_NE(h().log_text().find("InventoryUI is not assigned!"), std::string::npos);
}

}  // namespace
}  // namespace velmora::collection_test
