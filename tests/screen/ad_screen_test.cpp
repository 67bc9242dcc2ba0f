// The ads at the table on the desktop: the player taps "+700", the rewarded video covers the
// table with its countdown, and once watched to its end and closed the chips are paid and kept;
// the strip offers "Level x2" only while a level reward waits, and names its plain ad as one
// without a reward.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pixel_tests.hpp"
#include "platform/store/storage.hpp"
#include "screen_run.hpp"

namespace screen_test {
namespace {

// Tap the video at 1 s; it counts down 5 s; Close at 7.5 s.
constexpr const char* kScript = "1.0 tap Canvas/AdStrip/FreeChips; 7.5 tap AdOverlay/Panel/Close";

bool IsFelt(const Pixel& p) {
  return p.g > p.r + 30 && p.g > 60;
}
bool IsDark(const Pixel& p) {
  return p.r < 40 && p.g < 60 && p.b < 40;
}

// Plain felt at the left edge, beside the ad's panel.
const Box kFelt = CanvasBox(-510, 0, 40, 500);
const Box kAdTitle = CanvasBox(0, 590, 600, 100);

class AdScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
    run_.arguments = {"--scene", "GameTest", "--seed", "3", "--script", kScript};
  }

  PngImage Shoot(const std::string& name, double seconds) {
    run_.name = name;
    run_.seconds = seconds;
    return ReadScreenshot(run_);
  }

  GameRun run_;
};

TEST_F(AdScreenTest, TheVideoCoversTheTableWithItsCountdown) {
  const PngImage image = Shoot("ad_rewarded_showing", 4.0);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kFelt, IsDark), 0.9) << "the table is not shaded under the ad";
  EXPECT_GT(Share(image, kAdTitle, IsGold), 0.02) << "no title on the ad";
}

TEST_F(AdScreenTest, AVideoWatchedToItsEndPaysItsChips) {
  const PngImage image = Shoot("ad_rewarded_paid", 9.0);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kFelt, IsFelt), 0.9) << "the ad is still up";
  engine::Storage storage(run_.folder / (run_.name + ".data") / engine::Storage::kFileName);
  EXPECT_EQ(storage.prefs().GetInt("money", -1), 250 + 700);
}

// The strip while betting holds "+700", the plain ad, whose caption says it pays nothing and
// stays inside its button, and "Level x2" only while a level reward waits to be claimed (here one
// passed on an earlier visit and stored unclaimed).
const Box kPlainAd = CanvasBox(-140, -860, 260, 90);
const Box kLevelDouble = CanvasBox(110, -860, 200, 90);

bool IsBlueFace(const Pixel& p) {
  return p.b > p.r + 60 && p.b > 120;
}
// The dark brown of the captions on a gold face.
bool IsCaptionOnGold(const Pixel& p) {
  return p.r < 120 && p.r > p.g && p.g > p.b + 10;
}

// Along the middle row of a gold button: how far its caption keeps from the ends of the face
// (the smaller side, in pixels), or -1 when the row shows no caption on a face.
int CaptionMargin(const PngImage& image, const Box& button) {
  const int y = (button.top + button.bottom) / 2;
  int face_left = -1, face_right = -1, ink_left = -1, ink_right = -1;
  for (int x = button.left; x < button.right; ++x) {
    const Pixel& p = image.at(x, y);
    if (IsGold(p)) {
      face_left = face_left < 0 ? x : face_left;
      face_right = x;
    } else if (IsCaptionOnGold(p) && face_left >= 0) {
      ink_left = ink_left < 0 ? x : ink_left;
      ink_right = x;
    }
  }
  if (ink_left < 0 || face_right < ink_right)
    return -1;
  return std::min(ink_left - face_left, face_right - ink_right);
}

TEST_F(AdScreenTest, WithNoLevelRewardWaitingTheStripOffersNoLevelDouble) {
  run_.arguments = {"--scene", "GameTest", "--seed", "3"};
  const PngImage image = Shoot("ad_strip_no_reward", 2.0);
  if (HasFailure())
    return;
  EXPECT_LT(Share(image, kLevelDouble, IsBlueFace), 0.02) << "\"Level x2\" with nothing to double";
  EXPECT_GT(Share(image, kPlainAd, IsGold), 0.3) << "no plain ad button";
  EXPECT_GT(Share(image, kPlainAd, IsCaptionOnGold), 0.03) << "no caption on the plain ad";
  EXPECT_GE(CaptionMargin(image, kPlainAd), 4) << "the caption does not fit its button";
}

TEST_F(AdScreenTest, WhileALevelRewardWaitsTheStripOffersToDoubleIt) {
  run_.arguments = {"--scene", "GameTest", "--seed", "3"};
  run_.prepare = [](const std::filesystem::path& data) {
    engine::Storage storage(data / engine::Storage::kFileName);
    storage.prefs().SetInt("Level", 2);
    storage.save_package().Save("achievedLevels", std::vector<std::string>{"1"});
    EXPECT_TRUE(storage.prefs().Save()) << data;
  };
  const PngImage image = Shoot("ad_strip_reward_waits", 2.0);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kLevelDouble, IsBlueFace), 0.4) << "no \"Level x2\"";
  EXPECT_GT(Share(image, kPlainAd, IsGold), 0.3) << "no plain ad button";
}

}  // namespace
}  // namespace screen_test
