// The table with levels and missions live: crafted hands, the popups' taps, and a wall clock
// that moves along with game time when a test needs the countdowns to tick as on a device.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../table/table_fixture.hpp"
#include "lobby/MissionManager.hpp"
#include "lobby/MissionUi.hpp"
#include "lobby/levelManager.hpp"
#include "lobby/missionTimer.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/slider.hpp"
#include "shared/chip_amount.hpp"
#include "shared/ticks.hpp"

namespace velmora::progression_test {

using Cards = std::vector<std::string>;

// Dealt in order: player, dealer up, player, dealer hole, then any draw. None shows the dealer
// an ace, so no insurance is offered.
inline const Cards kWin{"bC-10", "rH-10", "bS-10", "rD-7"};     // 20 against 17 on a stand
inline const Cards kLose{"bC-10", "rH-10", "bS-7", "rD-9"};     // 17 against 19 on a stand
inline const Cards kNatural{"bC-1", "rH-10", "bS-10", "rD-7"};  // paid at once
inline const Cards kNaturalPush{"bC-1", "rH-10", "bS-10", "rD-1"};
inline const Cards kDoubledWin{"bC-5", "rH-10", "bS-6", "rD-7", "bC-10"};  // 21 against 17

class ProgressionTest : public table_test::TableTest {
 protected:
  levelManager& levels() { return *levelManager::Instance; }
  MissionManager& ladder() { return *MissionManager::Instance; }

  // The hands to come, in order, at the front of the shoe of `stage`.
  void Hands(int stage, const std::vector<Cards>& hands) {
    Cards first;
    for (const Cards& hand : hands)
      first.insert(first.end(), hand.begin(), hand.end());
    Shoe(stage, first);
  }

  // The table as a player finds it: whatever level and ladder the store holds.
  void OpenLive(int stage = 0, int money = 1000) {
    h.prefs().SetInt(keys::kStage, stage);
    h.prefs().SetInt(keys::kMoney, money);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    ASSERT_TRUE(Game::Instance);
    game().DeckRamdom = 1;
  }

  // One hand at the stake already on the table (or placed by the rebet): the deal, the
  // actions, and the wait until the table is cleared.
  void Play(const std::vector<std::string>& actions = {"Stay"}) {
    Deal();
    table_test::PlayHand(h, actions);
  }

  // Waits until RestartCheck has let the table go on to betting.
  void BackToBetting() { BettingOpen(); }

  void LevelPopupUp() {
    ASSERT_TRUE(Until([&] { return Shown("Levelpopup"); }, 3.0));
  }

  // A first hand of 250 at Singapore, lost: it passes level 1 and brings up the reward popup.
  // A second losing hand follows in the shoe.
  void PassLevelOne(int money = 1000) {
    Hands(0, {kLose, kLose});
    OpenLive(0, money);
    Chip(3);
    Play();
    LevelPopupUp();
  }

  // A tap on the popup's claim, which pays `amount`.
  void ClaimLevel(int32_t amount) {
    const int32_t before = game().myMoney;
    ASSERT_TRUE(h.click("LevelClaim"));
    EXPECT_EQ(game().myMoney, SaturatingAdd(before, amount));
  }

  // Game time and the wall clock moving together, frame by frame.
  void Live(double seconds) {
    const int64_t target = h.engine().time().now_us() + std::llround(seconds * 1e6);
    while (h.engine().time().now_us() < target) {
      h.clock().AdvanceSeconds(engine::testing::kFrameMicros * 1e-6);
      h.step();
    }
  }

  int64_t Now() { return h.engine().wall_clock().UtcTicks(); }

  float Gauge() { return levels().LevelSlider2->value(); }
  bool Shown(const char* name) { return h.is_active(name); }
};

}  // namespace velmora::progression_test
