// What the title menu's builder adds for ads, analytics and the developer tools.
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "scenes/menu/MenuServices.hpp"
#include "services/AdsInitializer.hpp"
#include "services/DebugConsoleGesture.hpp"

namespace velmora {
namespace {

// Sums over every root object, so a second gesture counts even when it sits outside the menu's own
// objects.
int Gestures(engine::Engine& engine) {
  int count = 0;
  for (const auto& root : engine.roots())
    count += static_cast<int>(root->GetComponentsInChildren<DebugConsoleGesture>(true).size());
  return count;
}

TEST(MenuServicesTest, TheMenuHoldsItsServiceComponentsAndOneGestureHoweverOftenItLoads) {
  engine::testing::Harness h;
  // The scene is registered here with the services builder alone, so what the checks find comes
  // from that builder or from the engine itself.
  h.engine().RegisterScene("MenuServicesTest", 40,
                           [](engine::Engine& engine) { BuildMenuServices(engine); });
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(h.load_scene("MenuServicesTest"));
    h.step();
    for (const char* name : {"AdsManager", "RewardReceiver", "AdsInitializer", "RewardedAds",
                             "InterstitialAds", "AnalyticsBootstrap", "updateBuild"}) {
      EXPECT_NE(h.find(name), nullptr) << name;
    }
    EXPECT_EQ(Gestures(h.engine()), 1);
    EXPECT_TRUE(h.find("AdsInitializer")->GetComponent<AdsInitializer>()->_testMode);
  }
  // Moving on to the table must leave the count at one: the gesture is neither lost with the menu
  // nor doubled by the next scene.
  ASSERT_TRUE(h.load_scene("GameTest"));
  EXPECT_EQ(Gestures(h.engine()), 1);
}

TEST(MenuServicesTest, TheTableShowsThePlayerFileButtonsOnlyInDeveloperMode) {
  // Developer mode is given when the harness is built, so each pass needs a harness of its own.
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    engine::testing::Harness h({.developer_mode = developer});
    ASSERT_TRUE(h.load_scene("GameTest"));
    EXPECT_EQ(h.find("JsonParsing") != nullptr, developer);
    for (const char* button : {"SaveFile", "LoadFile", "CloudSave", "CloudLoad"})
      EXPECT_EQ(h.find(button) != nullptr, developer) << button;
    // Expected in both modes. It shows that the table's canvas was built, so the missing buttons
    // of the first pass are due to the mode.
    EXPECT_NE(h.find("Canvas/AdStrip/FreeChips"), nullptr);
  }
}

}  // namespace
}  // namespace velmora
