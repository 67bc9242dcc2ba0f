// Drives the entry scene "Menu" through the harness as a player does: the title screen, the
// lobby's buttons and carousel, the box room, and trips to the table and back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../table/table_fixture.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/Menu.hpp"
#include "platform/engine/ui/snap_carousel.hpp"
#include "platform/services/ad_overlay.hpp"
#include "platform/services/platform_services.hpp"
#include "shared/format.hpp"

namespace velmora::menu_test {

class MenuTest : public table_test::TableTest {
 protected:
  Lobby& lobby() { return *Lobby::Instance; }

  // The menu as a player finds it after playing before: the title screen already granted its
  // chips, the lobby at `level`.
  void Returning(int level, int money) {
    h.prefs().SetInt(keys::kFirstTime, 1);
    h.prefs().SetInt(keys::kLevel, level);
    h.prefs().SetInt(keys::kMoney, money);
  }

  void OpenMenu() {
    ASSERT_TRUE(h.load_scene("Menu"));
    h.step();
    ASSERT_TRUE(Lobby::Instance);
    ASSERT_TRUE(Menu::Instance);
  }

  // From the title screen into the lobby.
  void Play() {
    ASSERT_TRUE(h.click("PlayBtn"));
    h.step();
    ASSERT_FALSE(h.is_active("canvasintro"));
  }

  int Clicks() {
    const auto clips = h.played_clips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "button"));
  }

  bool TableRequested() {
    const auto& requests = h.scene_load_requests();
    return std::find(requests.begin(), requests.end(), "GameTest") != requests.end();
  }

  bool InScene(const char* name) { return h.engine().active_scene_name() == name; }

  int CarouselIndex() {
    return h.find("StageScroller")->GetComponent<engine::SnapCarousel>()->current_index();
  }

  // Watches the open rewarded video to its end and closes it; its reward follows half a
  // second later.
  void WatchVideo() {
    auto& services = h.services();
    engine::services::AdOverlay* screen = services.unit_ads().open_screen();
    ASSERT_NE(screen, nullptr) << "no video is showing";
    engine::Ref<engine::services::AdOverlay> handle(screen);
    ASSERT_TRUE(h.run_until([&] { return handle && handle->watched(); }, 10.0));
    ASSERT_TRUE(h.click("AdOverlay/Panel/Close"));
    h.advance(0.6);
  }
};

}  // namespace velmora::menu_test
