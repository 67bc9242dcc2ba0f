// The table scene with its ad components, driven through the harness and the ads stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/AdsManager.hpp"
#include "services/LobbyAdsReward.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace velmora::services_test {

namespace gs = engine::services;

// What the lobby will be: it registers its rewarded-ad reward while it lives.
class StandInLobby : public engine::Behaviour {
 public:
  int paid = 0;
  void Awake() override {
    LobbyAdsReward::Register(this, [this] { ++paid; });
  }
};

class TableAdsTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  gs::UnitAds& unit_ads() { return h.services().unit_ads(); }
  gs::PlacementAds& placement_ads() { return h.services().placement_ads(); }
  AdsManager& manager() { return *AdsManager::Instance; }
  Game& game() { return *Game::Instance; }

  // Opens the table with a balance and lets the first frames answer the ad loads (the table's
  // placements load once the SDK has started).
  void Open(int32_t money = 1000) {
    h.prefs().SetInt(keys::kMoney, money);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step(4);
    // The ad strip shows with the betting bar, a moment after the table opens.
    ASSERT_TRUE(h.run_until([&] { return h.is_active("AdStrip"); }, 5.0));
    ASSERT_TRUE(AdsManager::Instance);
    ASSERT_TRUE(Game::Instance);
  }

  // Waits for the open ad screen to count down to its end.
  void WatchToTheEnd() {
    gs::AdOverlay* screen = unit_ads().open_screen();
    if (screen == nullptr)
      screen = placement_ads().open_screen();
    ASSERT_NE(screen, nullptr) << "no ad is showing";
    engine::Ref<gs::AdOverlay> handle(screen);
    ASSERT_TRUE(h.run_until([&] { return handle && handle->watched(); }, 10.0));
  }

  void Close() { ASSERT_TRUE(h.click("AdOverlay/Panel/Close")); }
};

}  // namespace velmora::services_test
