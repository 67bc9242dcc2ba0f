// The practice table's screens under Xvfb: `velmora --scene Game` through one scripted hand
// (betting, the player's turn, the result) and the lobby its back button leads to. Each PNG is
// checked for what a player must see: the window's size, a picture that is not blank, the
// practice felt, the balance, card faces and the hole card's back at their slots, the panels
// and the result on its plate.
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

// The scene's camera shows 12 world units of height.
constexpr float kCameraHalfHeight = 6.0f;

// A stake of 100 from the start deck: the player holds 5 and an ace against the dealer's king,
// the dealer peeks, the player stands on 16 and (seed 2) the dealer busts at 10.6 s.
const std::vector<std::string> kHand{
    "--scene",
    "Game",
    "--seed",
    "2",
    "--script",
    "1.0 tap Canvas/chipParent/chip4; 2.0 tap Canvas/BetPanel/Deal; 6.5 tap "
    "Canvas/ActionPanel/Stay"};

// Seed 44, standing on every hand: the sixth hand of 100 deals a queen and a ten, which split;
// hand 1 takes a 10 by itself and busts on one hit at 59.7 s, and a second later the bust hands
// the turn to hand 2, which holds 12 from 63 s.
const std::vector<std::string> kSplitBust{"--scene",
                                          "Game",
                                          "--seed",
                                          "44",
                                          "--script",
                                          "0.3 tap Canvas/chipParent/chip4; "
                                          "0.6 tap Canvas/BetPanel/Deal; "
                                          "5.0 tap Canvas/ActionPanel/Stay; "
                                          "12.6 tap Canvas/BetPanel/Deal; "
                                          "16.4 tap Canvas/ActionPanel/Stay; "
                                          "23.2 tap Canvas/BetPanel/Deal; "
                                          "27.0 tap Canvas/ActionPanel/Stay; "
                                          "32.7 tap Canvas/BetPanel/Deal; "
                                          "37.1 tap Canvas/ActionPanel/Stay; "
                                          "42.8 tap Canvas/BetPanel/Deal; "
                                          "46.6 tap Canvas/ActionPanel/Stay; "
                                          "52.4 tap Canvas/BetPanel/Deal; "
                                          "56.2 tap Canvas/ActionPanel/Split; "
                                          "59.2 tap Canvas/ActionPanel/Hit"};

bool IsBlueFelt(const Pixel& p) {
  return p.b > p.r + 40 && p.b > 70;
}
// The plates and boards over the felt.
bool IsDark(const Pixel& p) {
  return p.r < 60 && p.g < 60 && p.b < 70;
}
bool IsGreenButton(const Pixel& p) {
  return p.g > p.r + 40 && p.g > p.b + 20;
}
bool IsRedChip(const Pixel& p) {
  return p.r > p.g + 80 && p.r > p.b + 60;
}
// The cream of the bust notices.
bool IsCream(const Pixel& p) {
  return p.r > 220 && p.g > 210 && p.b > 170;
}

// Places of the scene "Game".
const Box kBalance = CanvasBox(-20, 1230, 460, 100);
const Box kPlainFelt = CanvasBox(-420, -560, 100, 80);
const Box kPlayerCard = WorldBox(kCameraHalfHeight, -0.35f, -0.2f, 0.15f, 0.25f);
const Box kDealerUpCard = WorldBox(kCameraHalfHeight, -0.35f, 3.25f, 0.1f, 0.25f);
// Left of a court picture.
const Box kDealerUpCardMargin = WorldBox(kCameraHalfHeight, -0.6f, 3.13f, 0.03f, 0.2f);
// Off the back's medallion.
const Box kHoleCardCorner = WorldBox(kCameraHalfHeight, 0.33f, 3.5f, 0.05f, 0.08f);
const Box kFiveChip = CanvasBox(-400, -760, 90, 90);
const Box kHitButton = CanvasBox(-395, -1190, 200, 80);
const Box kPlayerTotal = CanvasBox(-190, -230, 110, 60);
const Box kResultPlateEdge = CanvasBox(-240, 390, 50, 160);
const Box kResultLine = CanvasBox(0, 390, 420, 180);

// After the split: hand 1's three cards with its notice above them, hand 2's first card.
const Box kHandOneCard = WorldBox(kCameraHalfHeight, -2.0f, -0.2f, 0.15f, 0.25f);
const Box kHandTwoCard = WorldBox(kCameraHalfHeight, 1.15f, -0.2f, 0.15f, 0.25f);
const Box kHandOneBustLetters = CanvasBox(-380, 160, 150, 50);
const Box kHandOneBustPlateEnds[] = {CanvasBox(-485, 160, 20, 70), CanvasBox(-275, 160, 20, 70)};
const Box kFeltBesideTheBustPlate[] = {CanvasBox(-522, 160, 20, 60), CanvasBox(-238, 160, 20, 60)};
const Box kHandOneTotalLeftEnd = CanvasBox(-515, -200, 12, 60);
const Box kFeltLeftOfHandOnesTotal = CanvasBox(-536, -200, 6, 50);

struct Moment {
  const char* name;
  double seconds;
};

class LegacyScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
  }

  PngImage Shoot(const Moment& moment, const std::vector<std::string>& arguments) {
    run_.name = moment.name;
    run_.arguments = arguments;
    run_.seconds = moment.seconds;
    return Screenshot(run_);
  }

  // The table's own marks, on every moment of the hand.
  PngImage ShootTable(const Moment& moment) {
    PngImage image = Shoot(moment, kHand);
    if (!HasFailure()) {
      EXPECT_GT(Share(image, kPlainFelt, IsBlueFelt), 0.9) << "no practice felt";
      EXPECT_GT(Share(image, kBalance, IsGold), 0.01) << "no balance text";
    }
    return image;
  }

  GameRun run_;
};

TEST_F(LegacyScreenTest, BettingShowsTheChipsAndNoCards) {
  const PngImage image = ShootTable({"legacy_betting", 1.5});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kFiveChip, IsRedChip), 0.3) << "no 5 chip in the chip row";
  EXPECT_LT(Share(image, kPlayerCard, IsCardFace), 0.05) << "cards before the deal";
  EXPECT_LT(Share(image, kDealerUpCard, IsCardFace), 0.05) << "cards before the deal";
}

TEST_F(LegacyScreenTest, ThePlayersTurnShowsTheHandsAndTheActions) {
  const PngImage image = ShootTable({"legacy_turn", 6.2});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kPlayerCard, IsCardFace), 0.35) << "no player's cards";
  EXPECT_GT(Share(image, kDealerUpCardMargin, IsCardFace), 0.6) << "no dealer's up card";
  EXPECT_LT(Share(image, kHoleCardCorner, IsCardFace), 0.3) << "the hole card is not face down";
  EXPECT_GT(Share(image, kHitButton, IsGreenButton), 0.3) << "no Hit button";
  EXPECT_GT(Share(image, kPlayerTotal, IsDark), 0.4) << "no total under the hand";
  EXPECT_LT(Share(image, kResultPlateEdge, IsDark), 0.1) << "a result before the hand is over";
}

TEST_F(LegacyScreenTest, TheResultStandsOnItsPlate) {
  const PngImage image = ShootTable({"legacy_result", 11.0});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kResultPlateEdge, IsDark), 0.6) << "no result plate";
  EXPECT_GT(Share(image, kResultLine, IsGold), 0.02) << "no result text";
  EXPECT_GT(Share(image, kPlayerCard, IsCardFace), 0.35) << "the player's cards are gone";
}

TEST_F(LegacyScreenTest, ASplitHandOnesBustStandsOverItOnScreen) {
  const PngImage image = Shoot({"legacy_split_bust", 63.5}, kSplitBust);
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, kHandOneCard, IsCardFace), 0.35) << "no hand 1";
  EXPECT_GT(Share(image, kHandTwoCard, IsCardFace), 0.35) << "no hand 2";
  EXPECT_GT(Share(image, kHandOneBustLetters, IsCream), 0.1) << "no BUST over hand 1";
  for (const Box& end : kHandOneBustPlateEnds)
    EXPECT_GT(Share(image, end, IsDark), 0.9) << "the BUST plate is cut short";
  // Felt on both sides: the plate lies whole inside the window, clear of the edge.
  for (const Box& felt : kFeltBesideTheBustPlate)
    EXPECT_GT(Share(image, felt, IsBlueFelt), 0.5) << "no felt beside the BUST plate";
  EXPECT_GT(Share(image, kHandOneTotalLeftEnd, IsDark), 0.9) << "no total under hand 1";
  EXPECT_GT(Share(image, kFeltLeftOfHandOnesTotal, IsBlueFelt), 0.5)
      << "hand 1's total runs off the left";
}

TEST_F(LegacyScreenTest, TheLobbyIsAScreen) {
  // It hands on to the menu at once; either way a screen is drawn.
  Shoot({"legacy_lobby", 0.5}, {"--scene", "Lobby"});
}

}  // namespace
}  // namespace screen_test
