// Box presses as a player makes them: the lock and the shake, the result panel's entries, the
// payment of duplicates when it closes, empty tiers, and the way out of the room.
#include <limits>
#include <string>

#include "collection/buttonAction.hpp"
#include "collection_fixture.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora::collection_test {
namespace {

// ScriptDraw numbers the tiers from 0, while OpenBox and the button names number them from 1:
// ScriptDraw(1, ...) feeds OpenBox(2). The scripted lists match the box sizes, two cards for the
// first tier and three for the second. Chips for duplicates gather in AreadyEarnMoney and move to
// getMoney when the panel closes.
class OpeningTest : public RoomTest {
 protected:
  // The labels of the result entries, in order.
  std::vector<std::string> EntryTexts(const char* child) {
    // Texts come back in child order, which is the order the cards were drawn, so tests can
    // compare whole lists. Hidden entries are left out.
    std::vector<std::string> texts;
    for (const auto& entry : h().find("resultContent")->children()) {
      if (!entry->active_self())
        continue;
      texts.push_back(entry->Find(child)->GetComponent<engine::Label>()->text());
    }
    return texts;
  }
};

TEST_F(OpeningTest, APressShakesTheBoxForPointEightSecondsThenShowsItsCardsAndStoresTheCount) {
  Open();
  EXPECT_EQ(h().text("box1text"), "+100");
  // The draw has to be scripted before the press that uses it.
  ScriptDraw(0, {101, 309});
  ASSERT_TRUE(h().click("Box1Button"));
  EXPECT_EQ(room().currentBoxOpeningStatus, GachaManager::BoxOpeningStatus::PerformingOn);
  EXPECT_FALSE(h().is_active("Box1Button")) << "the button gives way to the shaking box";
  EXPECT_EQ(h().find("BoxSlot1")->child_count(), 2) << "the button and the shaking box";
  // 0.75 seconds falls just short of the 0.8 second shake, and the further 0.1 makes 0.85, just
  // past it, so the two checks close in on the moment from both sides.
  h().advance(0.75);
  EXPECT_FALSE(h().is_active("resultPanel"));
  h().advance(0.1);
  ASSERT_TRUE(h().is_active("resultPanel"));
  EXPECT_EQ(room().currentBoxOpeningStatus, GachaManager::BoxOpeningStatus::Ready);

  EXPECT_EQ(EntryTexts("ItemName"), (std::vector<std::string>{"PARAGUAY", "UNITED STATES"}));
  EXPECT_EQ(EntryTexts("ItemStatus"), (std::vector<std::string>{"NEW", "NEW"}));
  engine::GameObject* first = h().find("resultContent")->child(0);
  EXPECT_EQ(first->Find("Image")->GetComponent<engine::Image>()->sprite()->name(), "flag_py");
  EXPECT_EQ(first->Find("ItemGrade")->GetComponent<engine::Image>()->sprite()->name(), "grade_1");
  EXPECT_EQ(h().find("resultContent")
                ->child(1)
                ->Find("ItemGrade")
                ->GetComponent<engine::Image>()
                ->sprite()
                ->name(),
            "grade_4");
  // The yellow is 255, 235, 4 in bytes: 235/255 is 0.92156863 and 4/255 is 0.015686275.
  EXPECT_EQ(first->Find("ItemStatus")->GetComponent<engine::Label>()->color(),
            (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
  EXPECT_EQ(h().text("box1text"), "+99");
  EXPECT_EQ(Stored(keys::kBox1Remaining), 99);
  EXPECT_EQ(room().PlayerInventory, (std::set<int>{101, 309}));
  EXPECT_EQ(h().prefs().GetString(keys::kPlayerInventory, ""), "{\"items\":[101,309]}");
  EXPECT_TRUE(h().is_active("ParticleA"));

  CloseResults();
  EXPECT_FALSE(h().is_active("resultPanel"));
  EXPECT_TRUE(h().is_active("Box1Button")) << "closing the panel brings the button back";
  // Only the button is left in the slot; the shaking box has been removed.
  EXPECT_EQ(h().find("BoxSlot1")->child_count(), 1);
}

// The second click still reaches its button and returns true. It is the opening status that turns
// it away, before a box is counted or a shaking copy is added to the slot.
TEST_F(OpeningTest, ASecondPressWhileTheFirstBoxShakesDoesNothing) {
  Open();
  ASSERT_TRUE(h().click("Box1Button"));
  // 0.3 seconds is well inside the shake, so the lock is still held at the second press.
  h().advance(0.3);
  EXPECT_TRUE(h().click("Box2Button"));
  h().advance(1.0);
  EXPECT_EQ(room().box2Remaining, 100);
  EXPECT_EQ(room().box1Remaining, 99);
  EXPECT_EQ(h().find("BoxSlot2")->child_count(), 1);
}

TEST_F(OpeningTest, DuplicatesOweTheirValueAndPayItIntoTheBalanceWhenThePanelCloses) {
  h().prefs().SetInt(keys::kMoney, 5000);
  StoreInventory({101, 207, 408});
  Open();
  // Grades 1, 4 and 5: 100 + 300 + 500.
  ScriptDraw(1, {101, 207, 408});
  OpenBox(2);
  EXPECT_EQ(EntryTexts("ItemStatus"), (std::vector<std::string>{"100", "300", "500"}));
  EXPECT_EQ(room().AreadyEarnMoney, 900);
  EXPECT_EQ(room().StarCount, 900);
  // Stars are credited at once, but the balance stays at 5000 until the close adds the owed 900.
  EXPECT_EQ(room().getMoney, 5000) << "the chips wait for the panel to close";
  EXPECT_EQ(Stored(keys::kAreadyEarnMoney), 900) << "owed chips are saved with the stars";
  EXPECT_EQ(Stored(keys::kStarCount), 900);

  CloseResults();
  EXPECT_EQ(room().getMoney, 5900);
  EXPECT_EQ(Stored(keys::kMoney), 5900);
  EXPECT_EQ(Stored(keys::kAreadyEarnMoney), 0);
  // The balance and the store change at once while the label lags: it still shows the old sum here
  // and has caught up after 2.1 seconds.
  EXPECT_EQ(h().text("balanceText"), "5,000") << "the label counts up after a second";
  h().advance(2.1);
  EXPECT_EQ(h().text("balanceText"), "5,900");
}

// Two duplicates at 100 each owe 200. The first close pays them and sets the owed amount to zero,
// so the second has nothing left to add: 1000 + 200 = 1200.
TEST_F(OpeningTest, ClosingTheResultPanelTwicePaysOnce) {
  h().prefs().SetInt(keys::kMoney, 1000);
  StoreInventory({101, 102});
  Open();
  ScriptDraw(0, {101, 102});
  OpenBox(1);
  room().CloseResultPanel();
  room().CloseResultPanel();
  EXPECT_EQ(room().getMoney, 1200);
  EXPECT_EQ(room().AreadyEarnMoney, 0);
}

TEST_F(OpeningTest, ASecondBoxOpenedWhileResultsShowKeepsTheFirstBoxsOwedChipsAndCards) {
  h().prefs().SetInt(keys::kMoney, 1000);
  // BRAZIL is the last card missing from SOUTH AMERICA.
  StoreInventory({101, 102, 103, 104, 105, 106, 107, 108});
  Open();
  ScriptDraw(0, {101, 109});  // a duplicate of 100, and the set's last card
  OpenBox(1);
  // The panel is still up when the silver box is pressed.
  ScriptDraw(1, {102, 103, 104});
  // The press is accepted because the status returns to Ready as soon as the results appear, not
  // when the panel closes.
  ASSERT_TRUE(h().click("Box2Button"));
  h().advance(1.0);
  // The first box owes 100 and the second adds 3 x 100, so owed chips must be added to and not
  // overwritten. With the set prize the balance ends at 51,400.
  EXPECT_EQ(room().AreadyEarnMoney, 400);
  CloseResults();
  EXPECT_EQ(room().getMoney, 1000 + 400 + 50000) << "both boxes' duplicates, and the set prize";
  EXPECT_TRUE(h().is_active("setCompletionPopup")) << "the first box's card completed the set";
  EXPECT_EQ(h().text("setCompletionText"), "SOUTH AMERICA");
  EXPECT_TRUE(h().is_active("Box1Button"));
  EXPECT_TRUE(h().is_active("Box2Button"));
}

TEST_F(OpeningTest, AnEmptyTierRefusesItsPressAndLeavesTheOthersUsable) {
  Open();
  // Set after Open(), because activation puts the counts back to 100.
  room().box1Remaining = 1;
  OpenBox(1);
  CloseResults();
  EXPECT_EQ(room().box1Remaining, 0);
  EXPECT_FALSE(h().is_active("boxspeech1")) << "the bubble goes with the last box";
  EXPECT_EQ(h().find("Box1Button")->GetComponent<engine::Image>()->color(),
            (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
  h().clear_log();
  // The greyed button still takes the click; the refusal happens in the press itself, which logs
  // the count.
  ASSERT_TRUE(h().click("Box1Button"));
  h().advance(1.0);
  EXPECT_NE(h().log_text().find("box1Remaining 0"), std::string::npos);
  EXPECT_FALSE(h().is_active("resultPanel"));
  // A refused press must not keep the lock, or the third box could not be opened next.
  EXPECT_EQ(room().currentBoxOpeningStatus, GachaManager::BoxOpeningStatus::Ready);
  OpenBox(3);
  EXPECT_EQ(room().box3Remaining, 99);
}

TEST_F(OpeningTest, LeavingTheRoomShowsTheLobbyAndReleasesTheLock) {
  Open();
  // The lock is set by hand, so no shake is running that could release it: leaving the room has to
  // do so itself.
  room().currentBoxOpeningStatus = GachaManager::BoxOpeningStatus::PerformingOn;
  ASSERT_TRUE(h().click("CloseBoxUI"));
  h().step();
  EXPECT_FALSE(h().is_active("canvasbox"));
  EXPECT_TRUE(h().is_active("canvaslobby"));
  EXPECT_EQ(room().currentBoxOpeningStatus, GachaManager::BoxOpeningStatus::Ready);
}

}  // namespace
}  // namespace velmora::collection_test
