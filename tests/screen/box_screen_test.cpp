// The box drop and the opening show under Xvfb. At the Macao table every counted hand wins a
// box: after one scripted hand the alert stands at the left edge, beside the dealer, with its box
// and its button.
// From the developer's board the drawn pieces open in a chest: first the chest glowing on the
// stage, then the revealed cards in their grid under "YOU GOT".
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/render/letterbox.hpp"
#include "platform/store/storage.hpp"
#include "screen_run.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using engine::CanvasMapping;
using engine::LetterboxArea;
using engine::PixelRect;

constexpr int kWidth = 450;
constexpr int kHeight = 1100;
const PixelRect kArea = LetterboxArea(kWidth, kHeight);

Box CanvasBox(float x, float y, float width, float height) {
  const CanvasMapping canvas({0, 0}, float(kArea.width) / 1080.0f, kArea);
  const engine::WindowRect rect =
      canvas.ToWindow(engine::Rect{x - width / 2, y - height / 2, width, height});
  return {int(rect.x), int(rect.y), int(rect.x + rect.width), int(rect.y + rect.height)};
}

bool IsGold(const Pixel& p) {
  return p.r > 150 && p.g > 100 && p.r > p.b + 60;
}
bool IsPlate(const Pixel& p) {  // the alert's dark violet plate
  return p.b > p.g + 10 && p.r > p.g && p.g < 60;
}
bool IsBox(const Pixel& p) {  // a blue or violet loot box
  return p.b > 120 && p.b > p.g + 30;
}
bool IsWood(const Pixel& p) {  // the iron chest's planks and bands
  return p.r > 40 && std::abs(int(p.r) - int(p.b)) < 40 && p.g > 40;
}
bool IsBright(const Pixel& p) {
  return std::max({p.r, p.g, p.b}) > 120;
}
bool IsColourful(const Pixel& p) {
  const int high = std::max({p.r, p.g, p.b});
  const int low = std::min({p.r, p.g, p.b});
  return high > 120 && high - low > 60;
}

class BoxScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = ExecutableFolder();
    const char* given = std::getenv("VELMORA_BINARY");
    game_ = given ? fs::path(given) : build / "velmora";
    const std::optional<fs::path> xvfb_run = FindOnPath("xvfb-run");
    if (!xvfb_run)
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the screen tests need it";
    if (access(game_.c_str(), X_OK) != 0)
      GTEST_SKIP() << game_.string() << " is not built; build the velmora target first";
    xvfb_run_ = *xvfb_run;
  }

  PngImage Shoot(const std::string& name, double seconds, std::vector<std::string> arguments,
                 std::function<void(const fs::path&)> prepare = {}) {
    GameRun run;
    run.xvfb_run = xvfb_run_;
    run.game = game_;
    run.folder = ExecutableFolder() / "screenshots";
    run.name = name;
    run.arguments = std::move(arguments);
    run.seconds = seconds;
    run.width = kWidth;
    run.height = kHeight;
    run.prepare = std::move(prepare);
    const std::string failure = TakeScreenshot(run);
    EXPECT_TRUE(failure.empty()) << failure;
    std::string error;
    std::optional<PngImage> image = ReadPng(run.folder / (name + ".png"), &error);
    EXPECT_TRUE(image.has_value()) << name << ": " << error;
    if (image) {
      EXPECT_EQ(image->width, kWidth);
      EXPECT_EQ(image->height, kHeight);
      EXPECT_GT(SampledColours(*image), 500u) << "the screen looks blank";
    }
    return image.value_or(PngImage{});
  }

  fs::path game_;
  fs::path xvfb_run_;
};

// The Macao table with a balance for its chips.
void MacaoTable(const fs::path& data) {
  engine::Storage storage(data / engine::Storage::kFileName);
  storage.prefs().SetInt("STAGE", 1);
  storage.prefs().SetInt("money", 100000);
  storage.prefs().Save();
}

TEST_F(BoxScreenTest, AHandAtMacaoSlidesTheBoxAlertIn) {
  const PngImage image =
      Shoot("box_alert", 11.0,
            {"--scene", "GameTest", "--seed", "3", "--script",
             "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; 6.5 tap "
             "Canvas/ActionPanel/Stay"},
            MacaoTable);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, CanvasBox(-415, 785, 150, 130), IsPlate), 0.2) << "no alert plate";
  EXPECT_GT(Share(image, CanvasBox(-415, 792, 90, 60), IsBox), 0.15) << "no box on the alert";
  EXPECT_GT(Share(image, CanvasBox(-415, 735, 140, 44), IsGold), 0.4) << "no OPEN button";
}

const std::vector<std::string> kBoardToShow = {
    "--dev",
    "--seed",
    "5",
    "--scene",
    "BoxBoard",
    "--script",
    "0.5 tap Canvas/Panel/PanelClose; 1.0 tap Canvas/BoardCanvas/StartGame; 1.5 tap "
    "Canvas/BoardCanvas/OpenChest"};

TEST_F(BoxScreenTest, TheShowDropsTheChestOntoItsStage) {
  const PngImage image = Shoot("box_show_chest", 2.4, kBoardToShow);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, CanvasBox(0, -480, 400, 300), IsWood), 0.5) << "no chest";
  EXPECT_GT(Share(image, CanvasBox(0, 10, 100, 100), IsColourful), 0.4) << "no counter";
}

TEST_F(BoxScreenTest, TheShowEndsWithTheCardsUnderYouGot) {
  const PngImage image = Shoot("box_show_cards", 5.5, kBoardToShow);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, CanvasBox(0, 880, 500, 90), IsGold), 0.15) << "no YOU GOT";
  // Four cards in the grid's top row: the top edge of each one's frame, and a gem inside.
  for (int k = 0; k < 4; ++k) {
    const float x = -366.0f + 244.0f * float(k);
    EXPECT_GT(Share(image, CanvasBox(x, 746, 160, 8), IsBright), 0.6) << "card " << k;
    EXPECT_GT(Share(image, CanvasBox(x, 627, 90, 90), IsBright), 0.3) << "gem " << k;
  }
  EXPECT_GT(Share(image, CanvasBox(0, -900, 560, 90), IsGold), 0.4) << "no TAP TO CONTINUE";
}

}  // namespace
}  // namespace screen_test
