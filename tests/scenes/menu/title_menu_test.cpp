// The title screen: the first launch, shown or skipped on coming back, its buttons, and the
// developer tools that only --dev builds.
#include <gtest/gtest.h>

#include "menu_fixture.hpp"

namespace velmora::menu_test {
namespace {

TEST_F(MenuTest, AFirstLaunchGrantsTheStartingChipsOnceAndShowsTheTitle) {
  OpenMenu();
  EXPECT_TRUE(h.is_active("canvasintro"));
  EXPECT_EQ(h.text("TitleBalanceText"), "1,000");
  EXPECT_EQ(Stored(keys::kMoney), 1000);
  EXPECT_EQ(Stored(keys::kFirstTime), 1);

  // The next start grants nothing: a balance played down stays.
  h.prefs().SetInt(keys::kMoney, 40);
  OpenMenu();
  EXPECT_EQ(h.text("TitleBalanceText"), "40");
  EXPECT_EQ(Stored(keys::kMoney), 40);
}

struct MenuLoadCase {
  const char* name;
  int stored;  // -1: absent
  bool title_shown;
};

class MenuLoadTest : public MenuTest, public ::testing::WithParamInterface<MenuLoadCase> {};

TEST_P(MenuLoadTest, TheTitleIsShownOnAColdStartAndSkippedOnComingBackFromATable) {
  const MenuLoadCase& c = GetParam();
  Returning(1, 1000);
  if (c.stored >= 0)
    h.prefs().SetInt(keys::kMenuLoad, c.stored);
  OpenMenu();
  EXPECT_EQ(h.is_active("canvasintro"), c.title_shown);
  EXPECT_TRUE(h.is_active("canvaslobby"));
  if (c.stored >= 0) {
    EXPECT_EQ(Stored(keys::kMenuLoad), c.stored) << "the start-up leaves the key alone";
  }
}

const MenuLoadCase kMenuLoads[] = {
    {"Absent", -1, true},
    {"Zero", 0, true},
    {"BackFromTable", 1, false},
    {"OtherValueKeepsTheScene", 7, true},
};
INSTANTIATE_TEST_SUITE_P(Title, MenuLoadTest, ::testing::ValuesIn(kMenuLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, PlayRevealsTheLobbyAndBackShowsTheTitleAgain) {
  Returning(1, 2500);
  OpenMenu();
  Play();
  EXPECT_EQ(h.text("balanceText"), "2,500");
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_TRUE(h.is_active("canvasintro"));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuTest, LeavingATableForTheBoxRoomOpensItBeforeTheFirstFrame) {
  Returning(1, 3000);
  h.prefs().SetInt(keys::kMenuLoad, 1);
  h.prefs().SetInt(keys::kBoxAlertClick, 1);
  ASSERT_TRUE(h.load_scene("Menu"));
  h.step();
  EXPECT_TRUE(h.is_active("canvasbox"));
  EXPECT_FALSE(h.is_active("canvaslobby"));
  EXPECT_EQ(Stored(keys::kMoney), 3000);
}

// Free chips won on the title screen must survive PLAY: it stores the lobby's live balance.
TEST_F(MenuTest, PlayStoresTheBalanceTheVideoPaidNotTheOneReadAtStartUp) {
  Returning(1, 1000);
  OpenMenu();
  h.step(4);  // the video loads
  ASSERT_TRUE(h.click("FreeChipsVideo"));
  WatchVideo();
  EXPECT_EQ(Stored(keys::kMoney), 1700);
  EXPECT_EQ(h.text("TitleBalanceText"), "1,700");
  h.prefs().SetInt(keys::kMoney, 0);  // whatever was stored, PLAY writes the live balance
  Play();
  EXPECT_EQ(Stored(keys::kMoney), 1700);
}

TEST_F(MenuTest, ChipsClaimedInTheLobbySurviveGoingBackToTheTitleAndPlayingAgain) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("FreeChipsClaim"));
  EXPECT_EQ(lobby().getMoney, 1050);
  ASSERT_TRUE(h.click("BackBtn"));
  EXPECT_EQ(h.text("TitleBalanceText"), "1,050");
  Play();
  EXPECT_EQ(Stored(keys::kMoney), 1050);
}

TEST_F(MenuTest, DeveloperToolsAreBuiltOnlyWithDev) {
  OpenMenu();
  for (const char* tool : {"SaveBtn", "LoadBtn", "TestSceneBtn", "RateBtn", "GameCenterLogin"})
    EXPECT_EQ(h.find(tool), nullptr) << tool;
  for (const char* button : {"PlayBtn", "FreeChipsVideo", "RankingBtn", "LoginBtn"})
    EXPECT_TRUE(h.is_active(button)) << button;
}

TEST_F(MenuTest, TheResetWipesTheStoreOnlyWithDev) {
  Returning(4, 5000);
  h.prefs().SetInt(keys::kStage, 2);
  OpenMenu();
  Menu::Instance->RateBtn();  // reached only by a developer's button
  EXPECT_EQ(Stored(keys::kStage), 2);
  EXPECT_EQ(Stored(keys::kMoney), 5000);

  h.set_developer_mode(true);
  OpenMenu();
  ASSERT_TRUE(h.click("RateBtn"));
  EXPECT_FALSE(h.prefs().HasKey(keys::kStage));
  EXPECT_EQ(Stored(keys::kMoney), 1123);
  // Quitting in the lobby stores its copy, which took the reset too.
  h.quit();
  EXPECT_EQ(Stored(keys::kMoney), 1123);
}

TEST_F(MenuTest, TheDeveloperTestSceneButtonOpensTheCloudSaveScreen) {
  h.set_developer_mode(true);
  OpenMenu();
  ASSERT_TRUE(h.click("TestSceneBtn"));
  h.step(2);
  EXPECT_TRUE(InScene("New Scene"));
}

}  // namespace
}  // namespace velmora::menu_test
