// The rewarded video at the table on the desktop: the player taps "+700", the ad covers the
// table with its countdown, and once watched to its end and closed the chips are paid and kept.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace screen_test
