// The table's popups: the statistics popup and its switcher, the dimmed backdrops behind the
// popups and the faders that share one backdrop.
#include <gtest/gtest.h>

#include <string>

#include "lobby/Popupbalck.hpp"
#include "lobby/popupManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/testing/harness.hpp"
#include "support/topmost_graphic.hpp"
#include "table/Game.hpp"

namespace velmora {
namespace {

// Loads the table scene afresh for each fixture test, then opens and closes popups by tapping
// buttons, by switching their objects on and off or through the popup manager. The checks cover
// what the popups show, when they become active, and whether a tap would land on the backdrop and
// not on the table. Time moves only when a test advances it, so the waits mark points before and
// after an animation ends. The last test builds a small scene of its own to look at the state that
// faders share.
class TablePopupsTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  void SetUp() override {
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
  }
  Game& game() { return *Game::Instance; }
};

TEST_F(TablePopupsTest, TheStatisticsPopupShowsTheTablesCountsOnceItHasScaledUp) {
  // The counts are set straight on the game, two of them to 0, to show that a zero is printed as a
  // digit and not left blank.
  game().PlayCount = 0;
  game().BlackjackCount = 3;
  game().Highbankrollranking = 125000;
  game().WinCount = 0;
  ASSERT_TRUE(h.click("UserInfo"));
  h.advance(0.1);
  // A tenth of a second after the tap the popup is still inactive; by 0.21 seconds it is up with
  // its text filled in.
  EXPECT_FALSE(h.is_active("userpopup"));
  h.advance(0.11);
  ASSERT_TRUE(h.is_active("userpopup"));
  // The lines follow a fixed order: hands played, blackjacks, highest bankroll, wins.
  EXPECT_EQ(h.text("UserInfoText"), "0\n3\n125,000\n0");
  EXPECT_EQ(h.text("appverText"), "APP VER : " + h.engine().application().version());
}

TEST_F(TablePopupsTest, TheStatisticsPopupReadsTheCountsAgainEachTimeItShows) {
  ASSERT_TRUE(h.click("UserInfo"));
  h.advance(0.25);
  ASSERT_TRUE(h.click("UserPopupClose"));
  h.advance(0.1);
  EXPECT_TRUE(h.is_active("userpopup"));  // still shrinking
  h.advance(0.11);
  EXPECT_FALSE(h.is_active("userpopup"));
  // The counts change while the popup is closed, so text kept from the first showing would fail
  // below. The bankroll is the largest 32-bit value, which must still be grouped correctly.
  game().PlayCount = 1234567;
  game().BlackjackCount = 12;
  game().Highbankrollranking = 2147483647;
  game().WinCount = 1000;
  ASSERT_TRUE(h.click("UserInfo"));
  h.advance(0.25);
  EXPECT_EQ(h.text("UserInfoText"), "1,234,567\n12\n2,147,483,647\n1,000");
}

TEST_F(TablePopupsTest, AnOpenPopupIsOverTheWholeTableOnADimmedBackdropThatBlocksIt) {
  engine::GameObject* popup = h.find("userpopup");
  engine::GameObject* backdrop = h.find("userpopupBackdrop");
  ASSERT_NE(backdrop, nullptr);
  // The popup comes last among its siblings and its backdrop directly before it. With that order
  // the backdrop covers the table but not the popup, and a sibling added after them would break
  // this.
  const int last = popup->parent()->child_count() - 1;
  EXPECT_EQ(popup->sibling_index(), last);
  EXPECT_EQ(backdrop->sibling_index(), last - 1);
  EXPECT_FALSE(backdrop->active_self());
  ASSERT_TRUE(h.click("UserInfo"));
  // Long enough for the popup to appear and for the backdrop's fade to reach its full alpha.
  h.advance(0.45);
  ASSERT_TRUE(h.is_active("userpopup"));
  EXPECT_TRUE(backdrop->active_self());
  ASSERT_NE(Popupbalck::SharedBackdrop(), nullptr);
  EXPECT_FLOAT_EQ(Popupbalck::SharedBackdrop()->alpha(), Popupbalck::kShownAlpha);
  // A tap on the table under the backdrop reaches the backdrop, not the table.
  for (const char* covered : {"Deal", "BackBtn", "UserInfo"}) {
    engine::Graphic* hit = velmora::testing::TopmostAt(h, covered);
    ASSERT_NE(hit, nullptr) << covered;
    EXPECT_EQ(&hit->game_object(), backdrop) << covered;
  }
  ASSERT_TRUE(h.click("UserPopupClose"));
  h.advance(0.3);
  EXPECT_FALSE(popup->active_self());
  EXPECT_FALSE(backdrop->active_self());
}

TEST_F(TablePopupsTest, TheLevelAndMissionPopupsDimAndBlockTheTableToo) {
  // The names are strings, not character pointers, so that the backdrop's name can be formed by
  // adding a suffix.
  for (const std::string name : {"Levelpopup", "MissionUiPopup"}) {
    SCOPED_TRACE(name);
    engine::GameObject* popup = h.find(name);
    engine::GameObject* backdrop = h.find(name + "Backdrop");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(backdrop, nullptr);
    // The popup is switched on directly and no time passes, so the backdrop has to follow its
    // popup's active state at once. Each popup is switched off again before the next one, or its
    // backdrop could be the one that gets hit.
    popup->SetActive(true);
    EXPECT_TRUE(backdrop->active_self());
    engine::Graphic* hit = velmora::testing::TopmostAt(h, "Deal");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->game_object(), backdrop);
    popup->SetActive(false);
    EXPECT_FALSE(backdrop->active_self());
  }
}

TEST_F(TablePopupsTest, TheSwitcherOpensAndClosesPanelsByIndexAndIgnoresOthers) {
  popupManager& popups = *popupManager::Instance;
  popups.OpenPopup(1);
  EXPECT_TRUE(h.is_active("countingpopup"));
  popups.ClosePopup(1);
  EXPECT_FALSE(h.is_active("countingpopup"));
  // Clears the log so that the two messages can only come from the calls below, which use one
  // index past the end and one below zero.
  h.clear_log();
  popups.OpenPopup(7);
  popups.ClosePopup(-1);
  EXPECT_NE(h.log_text().find("no popup 7"), std::string::npos);
  EXPECT_NE(h.log_text().find("no popup -1"), std::string::npos);
}

// Every fader takes the image and duration of the one created last.
TEST(PopupbalckTest, EveryFaderFadesTheBackdropOfTheLastOneCreatedWithItsDuration) {
  engine::testing::Harness h;
  engine::Image* images[2] = {};
  Popupbalck* faders[2] = {};
  h.engine().RegisterScene("Faders", 40, [&](engine::Engine& engine) {
    const float durations[2] = {0.25f, 0.5f};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* object = engine.CreateUIObject("Fader" + std::to_string(i), nullptr);
      images[i] = object->AddComponent<engine::Image>();
      faders[i] = object->AddComponent<Popupbalck>();
      // The image and duration are assigned after the component is added, so the shared values
      // must be taken from these fields later than that.
      faders[i]->blackBack = images[i];
      faders[i]->time = durations[i];
    }
  });
  ASSERT_TRUE(h.load_scene("Faders"));
  h.advance(1.0);  // the fades of their first enabling are over
  EXPECT_EQ(Popupbalck::SharedBackdrop(), images[1]);
  EXPECT_FLOAT_EQ(Popupbalck::SharedTime(), 0.5f);
  // Both images get the same alpha, so whichever one changes afterwards is the one being faded.
  for (engine::Image* image : images)
    image->set_alpha(0.4f);
  // Switching the first fader off and on starts its fade again, yet it works on the second fader's
  // image.
  faders[0]->set_enabled(false);
  faders[0]->set_enabled(true);
  // At 0.3 seconds a fade of 0.25 would already have reached 0.75, while one of 0.5 is still under
  // way. At 0.55 seconds it is over, and the first image has kept its 0.4.
  h.advance(0.3);
  EXPECT_GT(images[1]->alpha(), 0.4f);
  EXPECT_LT(images[1]->alpha(), 0.75f);  // half a second, not a quarter
  h.advance(0.25);
  EXPECT_FLOAT_EQ(images[1]->alpha(), 0.75f);
  EXPECT_FLOAT_EQ(images[0]->alpha(), 0.4f);
}

}  // namespace
}  // namespace velmora
