// The box drop as a player meets it at the table: a hand that wins a box slides the alert in
// with that box's picture, the next deal slides it out, its button marks the way to the box room
// and leaves through the table's Back; the box-tier popup stays off the window whatever the
// table's betting and deal ask of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../table/table_fixture.hpp"
#include "collection/BoxGetAlert.hpp"
#include "collection/BoxPick.hpp"
#include "collection/PopupController.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora::table_test {
namespace {

// Player 19 against the dealer's 17: the player stands and wins.
const std::vector<std::string> kWinningHand = {"rH-10", "bC-9", "rD-9", "bS-8"};

// A rectangle in canvas units.
struct Box {
  float left, bottom, right, top;
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

Box CanvasBox(const engine::GameObject& object) {
  const engine::Vec3 at = object.transform().position();
  auto* rect = const_cast<engine::GameObject&>(object).rect_transform();
  const float x = at.x / kit::kCanvasScale;
  const float y = at.y / kit::kCanvasScale;
  const float w = rect->size_delta.x / 2.0f;
  const float h = rect->size_delta.y / 2.0f;
  return {x - w, y - h, x + w, y + h};
}

class TableBoxDropTest : public TableTest {
 protected:
  BoxGetAlert& alert() { return *h.find("BoxGetAlert")->GetComponent<BoxGetAlert>(); }
  BoxPick& pick() { return *BoxPick::Instance; }
  float AlertX() { return h.find("BoxGetAlert")->rect_transform()->anchored_position.x; }
  std::string AlertPicture() {
    auto* image = h.find("Canvas/BoxGetAlert/boximage")->GetComponent<engine::Image>();
    return image->sprite() ? image->sprite()->name() : "";
  }

  // One winning hand at `stage`; `rolls` are the box rolls of its end.
  void WinOneHand(int stage, const std::vector<int>& rolls) {
    Shoe(stage, kWinningHand);
    Open(stage, 100000);
    Chip(0);
    Deal();
    for (int roll : rolls)
      h.engine().random().ScriptInts({roll});
    PlayHand(h, {"Stay"});
  }

  int MenuRequests() {
    const auto& requests = h.scene_load_requests();
    return static_cast<int>(std::count(requests.begin(), requests.end(), "Menu"));
  }
};

struct DropCase {
  const char* name;
  int stage;
  std::vector<int> rolls;
  int tier;  // 0: no box
};

class TableDrops : public TableBoxDropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TableDrops, AHandRollsTheTablesTierAndAWonBoxSlidesTheAlertIn) {
  const DropCase& c = GetParam();
  h.prefs().SetInt(keys::kBox2Remaining, 4);
  WinOneHand(c.stage, c.rolls);
  h.advance(0.6);
  EXPECT_EQ(pick().Boxnumber, c.tier);
  if (c.tier == 0) {
    EXPECT_FALSE(alert().is_visible());
    EXPECT_FLOAT_EQ(AlertX(), BoxGetAlert::kHiddenX);
    EXPECT_EQ(Stored(keys::kBox1Remaining), -12345);
    return;
  }
  EXPECT_TRUE(alert().is_visible());
  EXPECT_FLOAT_EQ(AlertX(), BoxGetAlert::kShownX);
  EXPECT_EQ(AlertPicture(), "box_tier" + std::to_string(c.tier));
  const char* key = c.tier == 1 ? keys::kBox1Remaining : keys::kBox2Remaining;
  EXPECT_EQ(Stored(key), c.tier == 1 ? 1 : 5);
}

INSTANTIATE_TEST_SUITE_P(Table, TableDrops,
                         ::testing::Values(DropCase{"SingaporeMisses", 0, {9}, 0},
                                           DropCase{"SingaporeWinsTier1", 0, {8}, 1},
                                           DropCase{"MacaoWinsTier1First", 1, {8, 1}, 1},
                                           DropCase{"MacaoWinsTier2", 1, {9, 29}, 2},
                                           DropCase{"VegasWinsTier2", 2, {9, 29, 29}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableBoxDropTest, TheNextDealSlidesTheAlertOut) {
  WinOneHand(1, {9, 29});
  ASSERT_TRUE(Until([&] { return alert().is_visible(); }, 2.0));
  BettingOpen();  // the last bet is placed again
  Deal();
  h.advance(0.6);
  EXPECT_FALSE(alert().is_visible());
  EXPECT_FLOAT_EQ(AlertX(), BoxGetAlert::kHiddenX);
}

TEST_F(TableBoxDropTest, TheAlertsButtonMarksTheBoxRoomAndLeavesThroughBackOnce) {
  WinOneHand(1, {9, 29});
  BettingOpen();
  h.advance(0.6);
  ASSERT_EQ(game().bet, 100);  // the last bet placed again, not yet dealt
  const int32_t balance = game().myMoney;
  ASSERT_TRUE(h.click("BoxAlertOpen"));
  EXPECT_EQ(Stored(keys::kBoxAlertClick), 1);
  EXPECT_EQ(Stored(keys::kMoney), balance + 100);
  ASSERT_TRUE(h.click("BoxAlertOpen"));  // a second press while the menu loads refunds nothing
  h.step();
  EXPECT_EQ(game().myMoney, balance + 100);
  EXPECT_EQ(MenuRequests(), 0);
  h.advance(0.55);
  EXPECT_EQ(MenuRequests(), 1);
  EXPECT_EQ(Stored(keys::kMenuLoad), 1);
}

TEST_F(TableBoxDropTest, EveryTableSceneBeginsUnmarked) {
  h.prefs().SetInt(keys::kBoxAlertClick, 1);
  Open(0, 1000);
  EXPECT_EQ(Stored(keys::kBoxAlertClick), 0);
}

TEST_F(TableBoxDropTest, NoAlertBeforeAnyBoxWasWon) {
  Open(0, 1000);
  alert().ShowPopup();
  h.advance(0.6);
  EXPECT_FALSE(alert().is_visible());
  EXPECT_FLOAT_EQ(AlertX(), BoxGetAlert::kHiddenX);
}

TEST_F(TableBoxDropTest, TheTierPopupStaysOffTheWindowThroughBetsAndTheDeal) {
  Shoe(0, kWinningHand);
  Open(0, 1000);
  PopupController& popup = *PopupController::Instance;
  engine::RectTransform* rect = h.find("PopupController")->rect_transform();
  EXPECT_FLOAT_EQ(rect->anchored_position.x, popup.offScreenPosition);
  EXPECT_EQ(popup.activeImageIndex, 0);
  EXPECT_EQ(game().PopupController, engine::Ref<PopupController>(&popup));
  Chip(1);
  Chip(1);  // the table refreshes the popup after each chip: nothing to show
  EXPECT_FLOAT_EQ(rect->anchored_position.x, -630.0f);
  rect->anchored_position.x = popup.onScreenPosition;
  Deal();
  h.advance(0.55);
  EXPECT_FLOAT_EQ(rect->anchored_position.x, -630.0f);
  EXPECT_FALSE(popup.is_visible());
}

TEST_F(TableBoxDropTest, TheShownAlertIsInTheWindowAndCoversNothing) {
  WinOneHand(1, {9, 29});
  BettingOpen();
  h.advance(0.6);
  const engine::GameObject& shown = *h.find("BoxGetAlert");
  const Box alert_box = CanvasBox(shown);
  EXPECT_GE(alert_box.left, -540.0f);
  EXPECT_LE(alert_box.bottom, 1320.0f);
  EXPECT_GE(alert_box.bottom, -1320.0f);
  // Everything the table draws on its canvas while betting, but the alert's own parts and the
  // felt's frame behind everything.
  std::vector<const engine::GameObject*> drawn;
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& object) {
    if (!object.active_self() || &object == &shown)
      return;
    if (object.GetComponent<engine::Graphic>() != nullptr && object.name() != "FeltFrame" &&
        object.transform().is_rect())
      drawn.push_back(&object);
    for (const auto& child : object.children())
      walk(*child);
  };
  for (const auto& child : h.find("Canvas")->children())
    walk(*child);
  ASSERT_GT(drawn.size(), 10u);
  for (const engine::GameObject* object : drawn) {
    if (object->name() == "PopupController" || object->parent()->name() == "PopupController")
      continue;  // off the window
    const Box box = CanvasBox(*object);
    EXPECT_FALSE(Overlap(alert_box, box)) << object->name();
  }
  // Hidden, the whole alert is off the window.
  alert().HidePopup();
  h.advance(0.6);
  EXPECT_LE(CanvasBox(shown).right, -540.0f);
}

}  // namespace
}  // namespace velmora::table_test
