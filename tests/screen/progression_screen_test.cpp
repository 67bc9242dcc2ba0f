// Levels and missions on the desktop: velmora runs under Xvfb at the table with a mission rung
// complete in the store, the player claims it by a tap, plays a hand that passes level 1 and
// claims the level reward by a tap. Screenshots before and after each claim are checked for the
// popups and the reward line, and the store the game leaves behind for the claims themselves.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_tests.hpp"
#include "platform/store/storage.hpp"
#include "screen_run.hpp"
#include "shared/pref_keys.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
namespace keys = velmora::keys;

// The stored rung 5 is complete, so its claim is up at once; after it, the last stake of 250
// comes back, takes level 1's 200, and whatever the hand does, its end opens the level reward
// popup.
constexpr const char* kScript =
    "1.2 tap Canvas/ProgressionLayer/MissionUiPopup/MissionClaim; 7.5 tap Canvas/BetPanel/Deal; "
    "12.0 tap Canvas/ActionPanel/Stay; 19.0 tap Canvas/ProgressionLayer/Levelpopup/LevelClaim";

struct Moment {
  const char* name;
  double seconds;
};
constexpr Moment kMissionUp{"progression_mission_up", 0.9};
constexpr Moment kMissionClaimed{"progression_mission_claimed", 2.2};
constexpr Moment kLevelUp{"progression_level_up", 18.5};
constexpr Moment kLevelClaimed{"progression_level_claimed", 19.6};

// The store a player would have: a balance, the last stake, and rung 5 complete and unclaimed.
void SeedStore(const fs::path& data) {
  engine::Storage storage(data / engine::Storage::kFileName);
  storage.prefs().SetInt(keys::kMoney, 1000);
  storage.prefs().SetInt(keys::kLastBet, 250);
  storage.prefs().SetInt(keys::kMissionValue, 5);
  storage.prefs().SetInt(keys::kMissionCount, 8);
  EXPECT_TRUE(storage.prefs().Save()) << data;
}

// The claim buttons' bright green, which the felt never reaches.
bool IsClaimGreen(const Pixel& p) {
  return p.g > 175 && p.g > p.r + 70 && p.g > p.b + 40;
}

class ProgressionScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
    run_.arguments = {"--scene", "GameTest", "--seed", "3", "--no-audio", "--script", kScript};
    run_.prepare = SeedStore;
  }

  PngImage Shoot(const Moment& moment) {
    run_.name = moment.name;
    run_.seconds = moment.seconds;
    return ReadScreenshot(run_);
  }

  // The store the last run left behind.
  engine::Storage Left() {
    return engine::Storage(run_.folder / (run_.name + ".data") / engine::Storage::kFileName);
  }

  // Where the popups put their claims (popup centre (0, 150) on the canvas), and the reward line.
  Box MissionClaim() const { return CanvasBox(run_, 0, -190, 300, 100); }
  Box LevelClaim() const { return CanvasBox(run_, -200, -160, 300, 100); }
  Box LevelDouble() const { return CanvasBox(run_, 200, -160, 300, 100); }
  Box RewardLine() const { return CanvasBox(run_, 0, 90, 700, 120); }

  GameRun run_;
};

TEST_F(ProgressionScreenTest, TheMissionRewardIsClaimedByATap) {
  const PngImage up = Shoot(kMissionUp);
  if (HasFailure())
    return;
  EXPECT_GT(Share(up, MissionClaim(), IsClaimGreen), 0.15) << "no claim button on the popup";

  const PngImage claimed = Shoot(kMissionClaimed);
  if (HasFailure())
    return;
  EXPECT_LT(Share(claimed, MissionClaim(), IsClaimGreen), 0.02) << "the popup is still up";
  EXPECT_GT(Share(claimed, RewardLine(), IsGold), 0.03) << "no reward line";
  engine::Storage store = Left();
  EXPECT_EQ(store.prefs().GetInt(keys::kMissionValue), 6);
  EXPECT_EQ(store.prefs().GetInt(keys::kMissionCount), 0);
}

TEST_F(ProgressionScreenTest, TheLevelRewardIsClaimedByATap) {
  const PngImage up = Shoot(kLevelUp);
  if (HasFailure())
    return;
  EXPECT_GT(Share(up, LevelClaim(), IsClaimGreen), 0.15) << "no claim button on the popup";
  EXPECT_GT(Share(up, LevelDouble(), IsGold), 0.3) << "no double button on the popup";
  {
    engine::Storage store = Left();
    EXPECT_EQ(store.prefs().GetInt(keys::kLevel), 2);
    EXPECT_EQ(store.save_package().Load(keys::kAchievedLevels, std::vector<std::string>{}),
              std::vector<std::string>{"1"});
  }

  const PngImage claimed = Shoot(kLevelClaimed);
  if (HasFailure())
    return;
  EXPECT_LT(Share(claimed, LevelClaim(), IsClaimGreen), 0.02) << "the popup is still up";
  engine::Storage store = Left();
  EXPECT_TRUE(store.save_package().Load(keys::kAchievedLevels, std::vector<std::string>{}).empty());
}

}  // namespace
}  // namespace screen_test
