// The two wall-clock countdowns: the mission period at the table and the free-chips cooldown of
// the menu (on a small scene of its own, with the menu's level badge beside it).
#include "audio/CreateAudioManager.hpp"
#include "lobby/FreemoneyTimer.hpp"
#include "lobby/Lobby.hpp"
#include "platform/engine/input.hpp"
#include "progression_fixture.hpp"
#include "scenes/progression/ProgressionWidgets.hpp"

namespace velmora::progression_test {
namespace {

constexpr int64_t kSecond = kTicksPerSecond;

int Countdowns(engine::testing::Harness& h) {
  return static_cast<int>(h.engine().invokes().count());
}

class MissionPeriodTest : public ProgressionTest {
 protected:
  void StartedAgo(int64_t ticks) {
    h.prefs().SetString(keys::kMissionStartTime, std::to_string(Now() - ticks));
  }
  int64_t StoredStart() { return std::stoll(h.prefs().GetString(keys::kMissionStartTime)); }
};

TEST_F(MissionPeriodTest, APeriodNearItsEndCountsDownAndStartsTheLadderAgain) {
  StartedAgo(23 * kTicksPerHour + 59 * kTicksPerMinute + 30 * kSecond);
  h.prefs().SetInt(keys::kMissionValue, 6);
  h.prefs().SetInt(keys::kMissionCount, 1);
  OpenLive();
  Live(0.1);
  EXPECT_EQ(h.text("missionTimerText"), "00:00:29 Left");
  EXPECT_EQ(h.text("missionTimerMini"), "00:00:29");
  Live(29.0);
  EXPECT_EQ(ladder().missionValue, 6);
  Live(1.0);
  EXPECT_EQ(ladder().missionValue, 0);
  EXPECT_EQ(ladder().missionCount, 0);
  EXPECT_EQ(h.text("missionBtnText"), "0/10");
  EXPECT_NEAR(static_cast<double>(StoredStart()), static_cast<double>(Now()), 2.0 * kSecond);
  Live(0.1);
  EXPECT_EQ(h.text("missionTimerMini"), "23:59:59");
  // Not stored until the next hand or claim: leaving now, the next visit finds the old rung
  // again, in the period that started at the reset.
  EXPECT_EQ(Stored(keys::kMissionValue), 6);
  const int64_t reset_at = StoredStart();
  ASSERT_TRUE(h.load_scene("GameTest"));
  Live(0.1);
  EXPECT_EQ(ladder().missionValue, 6);
  EXPECT_EQ(StoredStart(), reset_at);
}

TEST_F(MissionPeriodTest, APeriodThatEndedWhileAwayEndsAtTheFirstTick) {
  StartedAgo(25 * kTicksPerHour);
  h.prefs().SetInt(keys::kMissionValue, 3);
  OpenLive();
  h.step();
  EXPECT_EQ(ladder().missionValue, 0);
  EXPECT_EQ(StoredStart(), Now());
}

// Mend: the first rung after a period's end has its own goal, not that of the rung the period
// ended on (the resting rung's 0 would have completed it after a single hand).
TEST_F(MissionPeriodTest, TheFirstRungAfterAResetNeedsItsTenHands) {
  StartedAgo(25 * kTicksPerHour);
  h.prefs().SetInt(keys::kMissionValue, 11);
  Hands(0, {kLose});
  OpenLive();
  h.step();
  EXPECT_EQ(ladder().missionGoal, 10);
  Chip(0);
  Play();
  EXPECT_EQ(ladder().missionCount, 1);
  EXPECT_FALSE(ladder().missioncomplete);
}

TEST_F(MissionPeriodTest, AClockSetBackShowsTheHoursWithinTheDay) {
  StartedAgo(-1 * kTicksPerHour);  // 25 hours left
  OpenLive();
  h.step();
  EXPECT_EQ(h.text("missionTimerMini"), "01:00:00");
}

TEST_F(MissionPeriodTest, OpeningThePopupAgainKeepsOneCountdown) {
  OpenLive();
  h.step();
  const int before = Countdowns(h);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(h.click("MissionBtn"));
    h.advance(0.2);
    ASSERT_TRUE(h.click("MissionClose"));
    h.advance(0.4);
  }
  EXPECT_EQ(Countdowns(h), before);
  EXPECT_TRUE(missionTimer::Instance->IsInvoking("Countdown"));
}

// Mend: a stored start that does not name a date the game can use reads as tick 0, so the
// period is over at once; the last representable date is used as it is.
TEST(MissionPeriodStoreTest, StartsOutsideTheDatesReadAsTickZero) {
  const struct {
    const char* stored;
    bool ends;
  } cases[] = {{"not a number", true},          {"-5", true},
               {"3155378976000000000", true},   {"9223372036854775807", true},
               {" 639028224000000000 ", false}, {"3155378975999999999", false}};
  for (const auto& c : cases) {
    engine::testing::Harness h;
    h.prefs().SetString(keys::kMissionStartTime, c.stored);
    h.prefs().SetInt(keys::kMissionValue, 4);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step(3);  // the start, the first tick, and the first tick of a new period
    EXPECT_EQ(MissionManager::Instance->missionValue, c.ends ? 0 : 4) << c.stored;
    EXPECT_FALSE(h.text("missionTimerMini").empty()) << c.stored;
  }
}

TEST_F(MissionPeriodTest, TheDeveloperKeyStartsAPeriodOnlyInDeveloperMode) {
  StartedAgo(5 * kTicksPerHour);
  OpenLive();
  const int64_t start = StoredStart();
  h.press_key(engine::Key::kSpace);
  h.step(2);
  EXPECT_EQ(StoredStart(), start);
  h.set_developer_mode(true);
  h.press_key(engine::Key::kSpace);
  h.step(2);
  EXPECT_EQ(StoredStart(), Now());
}

// --- the free chips, on a scene like the menu's corner

constexpr char kFreeChipsScene[] = "FreeChipsTest";

void BuildFreeChipsScene(engine::Engine& engine, bool with_lobby) {
  if (AudioManager::Inst() == nullptr)
    CreateAudioManager(engine);
  kit::SceneKit kit(engine);
  kit::GameObject* canvas = kit.Canvas("Canvas");
  // The lobby comes first, as in the menu scene: its developer wipe runs before the timer's.
  if (with_lobby)
    engine.CreateObject("Lobby")->AddComponent<Lobby>()->getMoney = 1000;
  auto* levels = engine.CreateObject("levelManager")->AddComponent<levelManager>();
  progression_widgets::BuildLevelGauge(kit, canvas, {-400, 1200}, 240, *levels);
  auto* timer = engine.CreateObject("FreemoneyTimer")->AddComponent<FreemoneyTimer>();
  progression_widgets::BuildFreeChips(kit, canvas, {300, 1200}, *timer);
}

class FreeChipsTest : public ProgressionTest {
 protected:
  void OpenMenu(bool with_lobby = true) {
    h.engine().RegisterScene(kFreeChipsScene, 90, [with_lobby](engine::Engine& engine) {
      BuildFreeChipsScene(engine, with_lobby);
    });
    ASSERT_TRUE(h.load_scene(kFreeChipsScene));
    h.step();
  }
  FreemoneyTimer& timer() { return *FreemoneyTimer::Instance; }
  bool Claimable() { return Shown("FreeChipsClaim") && !Shown("FreeChipsCountdown"); }
  bool CoolingDown() { return !Shown("FreeChipsClaim") && Shown("FreeChipsCountdown"); }
};

TEST_F(FreeChipsTest, TheFirstChipsAreThereAtOnceThenTwentyMinutesApart) {
  OpenMenu();
  EXPECT_TRUE(Claimable());
  EXPECT_EQ(h.text("FreemoneyText"), "");
  ASSERT_TRUE(h.click("FreeChipsClaim"));
  EXPECT_EQ(Lobby::Instance->getMoney, 1050);
  EXPECT_TRUE(Played("claim"));
  EXPECT_EQ(Stored(keys::kIsFirstTime), 1);
  EXPECT_EQ(timer().isfirsttime, 1);
  EXPECT_TRUE(CoolingDown());
  EXPECT_EQ(h.prefs().GetString(keys::kFreemoneyStartTime), std::to_string(Now()));
  Live(0.1);
  EXPECT_EQ(h.text("FreemoneyText"), "00:19:59");

  h.clock().AdvanceSeconds(600);
  Live(1.0);
  EXPECT_TRUE(CoolingDown());
  EXPECT_EQ(h.text("FreemoneyText"), "00:09:58");
  h.clock().AdvanceSeconds(599);
  Live(1.0);
  EXPECT_TRUE(Claimable());
}

TEST_F(FreeChipsTest, ACooldownThatEndedWhileTheGameWasClosedShowsTheClaim) {
  h.prefs().SetInt(keys::kIsFirstTime, 1);
  h.prefs().SetString(keys::kFreemoneyStartTime, std::to_string(Now() - 30 * kTicksPerMinute));
  OpenMenu();
  EXPECT_TRUE(CoolingDown());  // until the first tick
  h.step();
  EXPECT_TRUE(Claimable());
}

TEST_F(FreeChipsTest, ACooldownGoesOnAcrossARestart) {
  h.prefs().SetInt(keys::kIsFirstTime, 1);
  h.prefs().SetString(keys::kFreemoneyStartTime, std::to_string(Now() - 5 * kTicksPerMinute));
  OpenMenu();
  h.step();
  EXPECT_TRUE(CoolingDown());
  EXPECT_EQ(h.text("FreemoneyText"), "00:15:00");
}

// Mend: without a lobby to pay into, the claim changes nothing.
TEST_F(FreeChipsTest, AClaimWithoutALobbyDoesNothing) {
  OpenMenu(false);
  ASSERT_TRUE(h.click("FreeChipsClaim"));
  EXPECT_TRUE(Claimable());
  EXPECT_EQ(timer().isfirsttime, 0);
  EXPECT_EQ(Stored(keys::kIsFirstTime), 0);
  EXPECT_FALSE(h.prefs().HasKey(keys::kFreemoneyStartTime));
  EXPECT_FALSE(Played("claim"));
  EXPECT_NE(h.log_text().find("no lobby"), std::string::npos);
}

TEST_F(FreeChipsTest, TheDeveloperKeyRestartsTheCooldownOnlyInDeveloperMode) {
  h.prefs().SetInt(keys::kIsFirstTime, 1);
  h.prefs().SetString(keys::kFreemoneyStartTime, std::to_string(Now() - 5 * kTicksPerMinute));
  OpenMenu();
  h.press_key(engine::Key::kSpace);
  h.step(2);
  EXPECT_EQ(h.text("FreemoneyText"), "00:15:00");
  h.set_developer_mode(true);
  h.press_key(engine::Key::kSpace);
  h.step(2);
  EXPECT_EQ(h.prefs().GetString(keys::kFreemoneyStartTime), std::to_string(Now()));
  h.advance(1.1);
  EXPECT_EQ(h.text("FreemoneyText"), "00:20:00");
}

TEST_F(FreeChipsTest, TheMenusLevelBadgeShowsTheStoredLevel) {
  h.prefs().SetInt(keys::kLevel, 3);
  h.prefs().SetInt(keys::kXp, 300);
  OpenMenu();
  EXPECT_EQ(h.text("levelText"), "3");
  EXPECT_FLOAT_EQ(Gauge(), 0.25f);
}

}  // namespace
}  // namespace velmora::progression_test
