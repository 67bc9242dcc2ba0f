// "New Scene", the cloud-save test screen: a developer screen only.
#include <gtest/gtest.h>

#include "platform/services/atomic_file.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/GameServicesBinder.hpp"
#include "services/Test.hpp"

namespace velmora {
namespace {

// The scene itself still loads, but its objects are left out, and within one step it requests the
// menu. The check reads the recorded request, not the scene that is open.
TEST(TestScreenTest, WithoutDeveloperModeTheSceneSendsThePlayerBackToTheMenu) {
  engine::testing::Harness h;
  ASSERT_TRUE(h.load_scene("New Scene"));
  EXPECT_EQ(h.find("Test"), nullptr);
  EXPECT_EQ(h.find("Save"), nullptr);
  h.step();
  EXPECT_EQ(h.scene_load_requests().back(), "Menu");
}

// Opens the screen in developer mode with the player already signed in. Login gets a step to
// finish before the scene loads, because the cloud saves depend on the session.
class TestScreen : public ::testing::Test {
 protected:
  engine::testing::Harness h{{.developer_mode = true}};
  // The screen component (spelled out: the fixture's own base is also called Test).
  ::velmora::Test& test() { return *h.find("Test")->GetComponent<::velmora::Test>(); }

  void SetUp() override {
    GameServicesBinder::Inst().Login();
    h.step();
    ASSERT_TRUE(h.load_scene("New Scene"));
    h.step();
  }
};

TEST_F(TestScreen, SaveReplacesTheCloudPlayerDataWithItsTestText) {
  ASSERT_TRUE(h.click("Canvas/Panel/Save"));
  // The success text is logged by the click itself, while the screen's `log` is still empty. The
  // real outcome arrives in the steps below.
  EXPECT_NE(h.log_text().find("성공했음"), std::string::npos);  // before any outcome
  EXPECT_EQ(test().log, "");
  h.step(2);
  EXPECT_EQ(test().log, "saved");
  const auto file = h.services().game_services().SavedGame().FileOf("PlayerData");
  // The saved content is the path as plain text, not the contents of a file at that path.
  EXPECT_EQ(engine::services::ReadWholeFile(file), "Assets/Resources/PlayerData.json");
}

TEST_F(TestScreen, LoadLogsTheTextItRead) {
  // Saving first gives Load something to read back.
  ASSERT_TRUE(h.click("Canvas/Panel/Save"));
  h.step(2);
  ASSERT_TRUE(h.click("Canvas/Panel/Load"));
  h.step(2);
  EXPECT_NE(h.log_text().find("Assets/Resources/PlayerData.json데이터값"), std::string::npos);
  EXPECT_EQ(test().log, "loaded: Assets/Resources/PlayerData.json");
}

TEST_F(TestScreen, AFailedOpenLeavesNoOutcome) {
  // Signing out after SetUp makes the open fail while the screen is already up. The click's
  // message still appears, so only an empty `log` tells this case from a finished save.
  h.services().game_services().SignOut();
  ASSERT_TRUE(h.click("Canvas/Panel/Save"));
  h.step(2);
  EXPECT_EQ(test().log, "");
  EXPECT_NE(h.log_text().find("성공했음"), std::string::npos);
}

TEST_F(TestScreen, MenuGoesBackToTheMenu) {
  ASSERT_TRUE(h.click("Canvas/Panel/Menu"));
  EXPECT_EQ(h.scene_load_requests().back(), "Menu");
}

}  // namespace
}  // namespace velmora
