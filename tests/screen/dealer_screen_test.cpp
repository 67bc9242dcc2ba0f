// The dealer ladder and the side bet on the desktop: velmora under Xvfb at the table, with the
// dealer's name and bankroll plates and the side bet switched on while betting; the side-bet
// circle carried down with the felt once dealt, its switches gone with the betting bar; its info
// popup; and, after a won hand that breaks the first dealer (seed 4: the player stands on 11 and
// the dealer busts), the NEXT DEALER control and the popup with the new dealer's portrait. Each PNG
// is checked for what a player must see there.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_tests.hpp"
#include "screen_run.hpp"

namespace screen_test {
namespace {

bool IsGreenButton(const Pixel& p) {
  return p.g > p.r + 60 && p.g > p.b + 40 && p.g > 120;
}
bool IsBlueButton(const Pixel& p) {
  return p.b > p.r + 60 && p.b > 120;
}
bool IsRedButton(const Pixel& p) {
  return p.r > p.g + 80 && p.r > p.b + 60;
}
// The plates' translucent dark fill over the felt.
bool IsDarkPlate(const Pixel& p) {
  return p.r < 50 && p.g < 70 && p.b < 60;
}
// Sofia's purple vest.
bool IsPurple(const Pixel& p) {
  return p.r > 60 && p.b > 60 && p.g + 30 < p.r && p.g + 30 < p.b;
}
// The table's smallest Singapore chip is blue.
bool IsBlueChip(const Pixel& p) {
  return p.b > p.r + 50 && p.b > p.g + 20;
}

// Places of the scene "GameTest", in canvas units.
const Box kNameText = CanvasBox(-275, 937, 200, 60);
const Box kNamePlateFill = CanvasBox(-275, 892, 200, 10);
const Box kBankrollText = CanvasBox(360, 957, 160, 54);
const Box kStartingBankroll = CanvasBox(360, 905, 160, 30);
const Box kNextDealer = CanvasBox(335, 953, 300, 40);
const Box kSideTextBetting = CanvasBox(-365, -212, 90, 50);
const Box kSideRingBettingLeft = CanvasBox(-458, -212, 10, 40);
const Box kSideRingPlayingLeft = CanvasBox(-458, -525, 10, 40);
const Box kSideChipPlaying = CanvasBox(-365, -525, 40, 40);
const Box kSwitchOn = CanvasBox(-484, -367, 70, 30);
const Box kSwitchAuto = CanvasBox(-384, -367, 70, 30);
const Box kSwitchOff = CanvasBox(-284, -367, 70, 30);
const Box kSwitchOnPlaying = CanvasBox(-484, -680, 70, 30);
const Box kPopupTitle = CanvasBox(0, 670, 600, 70);
const Box kPopupVest = CanvasBox(0, 150, 120, 50);
const Box kPopupButton = CanvasBox(0, -110, 280, 60);
const Box kInfoTitle = CanvasBox(0, 441, 300, 60);
const Box kInfoClose = CanvasBox(0, 10, 200, 60);

const std::string kWinningHand =
    "1.0 tap Canvas/chipParent/chip2; 2.0 tap Canvas/BetPanel/Deal; 6.5 tap "
    "Canvas/ActionPanel/Stay";

class DealerScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
  }

  // The table from a first launch, through `script`, at `seconds`.
  PngImage Shoot(const std::string& name, double seconds, const std::string& script,
                 const std::string& seed = "1") {
    run_.name = name;
    run_.arguments = {"--scene", "GameTest", "--seed", seed, "--script", script};
    run_.seconds = seconds;
    return Screenshot(run_);
  }

  // The ladder's plates as every moment shows them.
  void ExpectPlates(const PngImage& image) {
    EXPECT_GT(Share(image, kNameText, IsGold), 0.08) << "no dealer name";
    EXPECT_GT(Share(image, kNamePlateFill, IsDarkPlate), 0.8) << "no name plate";
    EXPECT_GT(Share(image, kStartingBankroll, [](const Pixel& p) { return p.r > 200; }), 0.03)
        << "no starting bankroll";
  }

  GameRun run_;
};

TEST_F(DealerScreenTest, BettingShowsTheLadderAndTheSideBetSwitchedOn) {
  const PngImage image =
      Shoot("dealer_ladder_betting", 1.8, "1.0 tap Canvas/sidebet/sideBetSwitches/sideBetOn");
  if (HasFailure())
    return;
  ExpectPlates(image);
  EXPECT_GT(Share(image, kBankrollText, IsGold), 0.08) << "no bankroll left";
  EXPECT_GT(Share(image, kSideTextBetting, IsGold), 0.08) << "no side stake text";
  EXPECT_GT(Share(image, kSideRingBettingLeft, IsGold), 0.2) << "no side-bet circle";
  EXPECT_GT(Share(image, kSwitchOn, IsGreenButton), 0.3) << "no ON switch";
  EXPECT_GT(Share(image, kSwitchAuto, IsBlueButton), 0.3) << "no AUTO switch";
  EXPECT_GT(Share(image, kSwitchOff, IsRedButton), 0.3) << "no OFF switch";
}

TEST_F(DealerScreenTest, TheSideBetCircleGoesDownWithTheFeltCarryingItsChip) {
  const PngImage image = Shoot("side_bet_playing", 6.0,
                               "1.0 tap Canvas/sidebet/sideBetSwitches/sideBetOn; 1.3 tap "
                               "Canvas/sidebet/sideBetSpotBtn; 1.6 tap Canvas/chipParent/chip0; "
                               "2.5 tap Canvas/BetPanel/Deal");
  if (HasFailure())
    return;
  ExpectPlates(image);
  EXPECT_GT(Share(image, kSideRingPlayingLeft, IsGold), 0.2) << "the circle stayed behind";
  EXPECT_LT(Share(image, kSideRingBettingLeft, IsGold), 0.05) << "the circle stayed behind";
  EXPECT_GT(Share(image, kSideChipPlaying, IsBlueChip), 0.2) << "no chip on the circle";
  EXPECT_LT(Share(image, kSwitchOnPlaying, IsGreenButton), 0.05) << "switches while playing";
}

TEST_F(DealerScreenTest, TheSideBetExplainsItselfWhenTappedWhileOff) {
  const PngImage image = Shoot("side_bet_info", 1.8, "1.0 tap Canvas/sidebet/sideBetSpotBtn");
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kInfoTitle, IsGold), 0.1) << "no popup title";
  EXPECT_GT(Share(image, kInfoClose, IsGold), 0.5) << "no Close button";
}

TEST_F(DealerScreenTest, ABrokeDealerBringsTheNextDealerControl) {
  const PngImage image = Shoot("dealer_next_dealer", 14.5, kWinningHand, "4");
  if (HasFailure())
    return;
  ExpectPlates(image);
  EXPECT_GT(Share(image, kNextDealer, IsRedButton), 0.4) << "no NEXT DEALER control";
}

TEST_F(DealerScreenTest, TheNextDealerArrivesInAPopupWithHerPortrait) {
  const PngImage image =
      Shoot("dealer_bankrupt_popup", 17.5,
            kWinningHand + "; 15.0 tap Canvas/DealerRow/DealerBankrollPlate/DealerBankrup", "4");
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kPopupTitle, IsGold), 0.15) << "no popup title";
  EXPECT_GT(Share(image, kPopupVest, IsPurple), 0.2) << "no portrait of Sofia";
  EXPECT_GT(Share(image, kPopupButton, IsGold), 0.5) << "no OK button";
  EXPECT_GT(Share(image, kBankrollText, IsGold), 0.08) << "no new bankroll";
}

}  // namespace
}  // namespace screen_test
