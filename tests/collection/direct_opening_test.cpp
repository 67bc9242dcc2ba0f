// The room's direct ways to open a box: the panel switcher with a button per tier, and the
// one-call forwarder. Both open at once, with no lock, count check or shake in the way.
#include <string>

#include "collection/GachaUIController.hpp"
#include "collection/Performing.hpp"
#include "collection_fixture.hpp"

namespace velmora::collection_test {
namespace {

// Opens boxes through GachaUIController and Performing and checks that the result panel and the
// stored count change within the same call. A test opens the room first, since both components are
// handed its live GachaManager, and then adds the component to the room's canvas. The switcher
// sets its panels and takes up its buttons as it starts, so a frame is stepped between AddSwitcher
// and the first click.
class DirectOpeningTest : public RoomTest {
 protected:
  // A switcher over two panels of the room, the box panel showing until it starts.
  void AddSwitcher() {
    kit::SceneKit b(h().engine());
    kit::GameObject* room_canvas = h().find("canvasbox");
    kit::GameObject* cards = b.Ui("CardsPanel", room_canvas, {0, 0}, {100, 100});
    kit::GameObject* boxes = b.Ui("BoxesPanel", room_canvas, {0, 0}, {100, 100});
    // Cards hidden and boxes showing is the reverse of what the switcher sets, so its first frame
    // has a visible effect to test.
    cards->SetActive(false);
    controller = room_canvas->AddComponent<GachaUIController>();
    controller->inventoryUI = cards;
    controller->boxUI = boxes;
    controller->inventoryButton = MakeButton(b, "ToCards");
    controller->boxUIButton = MakeButton(b, "ToBoxes");
    controller->resultButton = MakeButton(b, "ResultBtn");
    // This listener belongs to the test, not the switcher. It proves that clicks arrive and later
    // that the switcher's end leaves it bound.
    controller->resultButton->AddListener([this] { ++result_clicks; });
    for (int tier = 1; tier <= 3; ++tier)
      controller->boxButtons.push_back(MakeButton(b, "Direct" + std::to_string(tier)));
    controller->gachaManager = &room();
  }

  engine::Button* MakeButton(kit::SceneKit& b, const std::string& name) {
    return b.Button(name, h().find("canvasbox"), {0, 0}, {10, 10}, "", {}, engine::Color::White())
        ->GetComponent<engine::Button>();
  }

  // Not owned: the engine destroys the component, and the pointer must not be followed after that.
  GachaUIController* controller = nullptr;
  int result_clicks = 0;
};

TEST_F(DirectOpeningTest, TheSwitcherShowsTheCardsFirstAndItsButtonsSwapThePanels) {
  Open();
  AddSwitcher();
  EXPECT_TRUE(h().is_active("BoxesPanel"));
  h().step();
  EXPECT_TRUE(h().is_active("CardsPanel"));
  EXPECT_FALSE(h().is_active("BoxesPanel"));

  ASSERT_TRUE(h().click("ToBoxes"));
  EXPECT_FALSE(h().is_active("CardsPanel"));
  EXPECT_TRUE(h().is_active("BoxesPanel"));
  ASSERT_TRUE(h().click("ToCards"));
  EXPECT_TRUE(h().is_active("CardsPanel"));
  EXPECT_FALSE(h().is_active("BoxesPanel"));
  ASSERT_TRUE(h().click("ResultBtn"));
  EXPECT_EQ(result_clicks, 1);
  EXPECT_TRUE(h().is_active("CardsPanel")) << "the result button of the switcher does nothing";
}

TEST_F(DirectOpeningTest, ATierButtonOpensItsBoxAtOnceEvenWhileTheRoomIsLocked) {
  Open();
  AddSwitcher();
  h().step();
  // Puts the room in the state of a running opening, which the direct button has to ignore.
  room().currentBoxOpeningStatus = GachaManager::BoxOpeningStatus::PerformingOn;
  // Draw indexes start at 0, so 1 is tier 2 with its three cards, and its count goes from 100 to
  // 99.
  ScriptDraw(1, {101, 102, 103});
  ASSERT_TRUE(h().click("Direct2"));
  EXPECT_TRUE(h().is_active("resultPanel")) << "no shake comes first";
  EXPECT_EQ(Stored(keys::kBox2Remaining), 99);
  EXPECT_EQ(room().PlayerInventory, (std::set<int>{101, 102, 103}));
}

TEST_F(DirectOpeningTest, OnceTheSwitcherIsGoneItsButtonsDoNothingAndOthersKeepTheirs) {
  Open();
  AddSwitcher();
  h().step();
  h().engine().Destroy(controller);
  // The frame lets the destruction take effect before the buttons are tried.
  h().step();
  ASSERT_TRUE(h().click("ToBoxes"));
  ASSERT_TRUE(h().click("Direct1"));
  EXPECT_TRUE(h().is_active("CardsPanel"));
  EXPECT_FALSE(h().is_active("resultPanel"));
  EXPECT_EQ(room().box1Remaining, 100);
  ASSERT_TRUE(h().click("ResultBtn"));
  EXPECT_EQ(result_clicks, 1) << "a listener of someone else's stays bound";
}

TEST_F(DirectOpeningTest, TheForwarderOpensTheTierItIsGiven) {
  Open();
  auto* forwarder = h().find("canvasbox")->AddComponent<Performing>();
  forwarder->gachamanager = &room();
  ScriptDraw(2, {201, 202, 203, 204});
  // The argument is an index from 0, so 2 opens tier 3 and lowers the third count.
  forwarder->performingAction(2);
  EXPECT_TRUE(h().is_active("resultPanel"));
  EXPECT_EQ(Stored(keys::kBox3Remaining), 99);

  // Without a manager the call logs a message and returns, and no box is spent.
  forwarder->gachamanager = nullptr;
  forwarder->performingAction(0);
  EXPECT_NE(h().log_text().find("Performing: gachamanager"), std::string::npos);
  EXPECT_EQ(room().box1Remaining, 100);
}

}  // namespace
}  // namespace velmora::collection_test
