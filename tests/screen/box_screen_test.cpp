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

#include "platform/store/storage.hpp"
#include "screen_run.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

// The box art's gold is brighter than the table's labels.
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
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
  }

  PngImage Shoot(const std::string& name, double seconds, std::vector<std::string> arguments,
                 std::function<void(const fs::path&)> prepare = {}) {
    run_.name = name;
    run_.arguments = std::move(arguments);
    run_.seconds = seconds;
    run_.prepare = std::move(prepare);
    return Screenshot(run_);
  }

  GameRun run_;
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
