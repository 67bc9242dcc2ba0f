// Screens of the desktop game: velmora runs under Xvfb through scripted hands at the table and
// saves a screenshot at chosen moments: betting, after the deal, the result, the insurance offer,
// the count popup, a nine-card hand, a split with four cards in each hand, the second split
// hand's turn, the betting after a rebet, the table under an iPhone's notch, and the Macao and
// Vegas tables. Each PNG is checked for what a player must see: the window's size, a picture that
// is not blank, the felt where the table is, card faces at the card slots and text where the
// labels are; the long hands are counted card by card along a row of pixels, every card and
// every total inside the window.
//
// Hands are scripted through the data folder: the shoe stored for the table holds only the ranks
// a moment needs (all twos: no hand ever reaches 21, so every hit and split is taken; all aces:
// the dealer shows an ace), whatever the random draw picks.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pixel_tests.hpp"
#include "platform/store/storage.hpp"
#include "screen_run.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

// The hand: a 10 chip, the deal, stand. With seed 3 the player holds 15 against the dealer's
// 10, so the action panel comes up and the dealer plays it out.
constexpr const char* kScript =
    "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; 6.5 tap "
    "Canvas/ActionPanel/Stay";
constexpr const char* kSeed = "3";

// A table as the data folder holds it before the game starts: its stage, the balance and the
// shoe (none: the full shoe in deck order).
struct Table {
  int stage = 0;
  int money = 0;  // 0: none stored (a first launch)
  std::vector<std::string> shoe;
};

struct Moment {
  const char* name;
  double seconds;
  const char* script = kScript;
  Table table = {};
  const char* platform = "desktop";  // "iphone": the window reports a notch across its top
};

// One id of each suit per rank, `decks` times over.
std::vector<std::string> ShoeOf(const char* rank, int decks) {
  std::vector<std::string> shoe;
  for (int i = 0; i < decks; ++i) {
    for (const char* suit : {"bC-", "rH-", "rD-", "bS-"})
      shoe.push_back(std::string(suit) + rank);
  }
  return shoe;
}

constexpr Moment kBetting{"table_betting", 1.6};
constexpr Moment kDealt{"table_dealt", 6.0};
constexpr Moment kResult{"table_result", 9.0};
constexpr const char* kOpenCount = "1.0 tap Canvas/SafeArea/TopBarFrame/CardCount";
constexpr const char* kDealOnly = "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal";
// Seven hits after the deal: nine twos.
constexpr const char* kNineCards =
    "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; "
    "6.5 tap Canvas/ActionPanel/Hit; 8.0 tap Canvas/ActionPanel/Hit; "
    "9.5 tap Canvas/ActionPanel/Hit; 11.0 tap Canvas/ActionPanel/Hit; "
    "12.5 tap Canvas/ActionPanel/Hit; 14.0 tap Canvas/ActionPanel/Hit; "
    "15.5 tap Canvas/ActionPanel/Hit; 17.5 tap Canvas/ActionPanel/Stay";
// Split the twos, then two hits on each hand (the split gives each its second card).
constexpr const char* kSplit =
    "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; "
    "6.5 tap Canvas/ActionPanel/Split; 10.0 tap Canvas/ActionPanel/Hit; "
    "11.5 tap Canvas/ActionPanel/Hit; 13.0 tap Canvas/ActionPanel/Stay; "
    "17.0 tap Canvas/ActionPanel/Hit; 18.5 tap Canvas/ActionPanel/Hit";

const Moment kCountPopup{"table_count_popup", 1.5, kOpenCount};
const Moment kInsurance{"table_insurance", 5.0, kDealOnly, {0, 1000, ShoeOf("1", 10)}};
const Moment kNineCardHand{"table_nine_cards", 17.0, kNineCards, {0, 1000, ShoeOf("2", 20)}};
const Moment kNineCardDealer{
    "table_nine_cards_dealer", 27.0, kNineCards, {0, 1000, ShoeOf("2", 20)}};
const Moment kSplitFours{"table_split_fours", 19.5, kSplit, {0, 1000, ShoeOf("2", 20)}};
// Split the twos and stand on the first hand: the second hand's turn opens with two cards.
constexpr const char* kSplitSecondHand =
    "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; "
    "6.5 tap Canvas/ActionPanel/Split; 10.0 tap Canvas/ActionPanel/Stay";
const Moment kSplitSecondTurn{
    "table_split_second_turn", 13.0, kSplitSecondHand, {0, 1000, ShoeOf("2", 20)}};
// The hand stood, the next betting opens with the last stake placed again (at 14 s).
const Moment kAfterRebet{"table_after_rebet", 16.0};
const Moment kNotched{"table_notched", 1.6, kScript, {}, "iphone"};
const Moment kMacao{"table_macao", 6.0, kDealOnly, {1, 100000}};
const Moment kVegas{"table_vegas", 6.0, kDealOnly, {2, 100000}};

// Writes what the moment's table needs into the fresh data folder.
bool PrepareData(const fs::path& data, const Table& table) {
  if (table.money == 0 && table.shoe.empty() && table.stage == 0)
    return true;
  engine::Storage storage(data / engine::Storage::kFileName);
  storage.prefs().SetInt("STAGE", table.stage);
  if (table.money > 0)
    storage.prefs().SetInt("money", table.money);
  if (!table.shoe.empty())
    storage.save_package().Save("carddeck" + std::to_string(table.stage), table.shoe);
  storage.prefs().Save();
  return storage.persistent();
}

// The felt of each table: Singapore green, Macao red, Vegas teal.
bool IsFelt(const Pixel& p, int stage) {
  switch (stage) {
    case 1:
      return p.r > p.g + 30 && p.r > 60;
    case 2:
      return p.g > p.r + 30 && p.b > p.r + 30;
    default:
      return p.g > p.r + 30 && p.g > 60;
  }
}

// The table's camera (orthographic half-height 5).
constexpr float kCameraHalfHeight = 5.0f;

// The labels and slots of the "GameTest" scene.
const Box kBalance = CanvasBox(-175, 1220, 310, 90);     // myMoneyText
const Box kResultLine = CanvasBox(0, 130, 800, 140);     // ResultText
const Box kLettering = CanvasBox(0, 400, 600, 60);       // "BLACKJACK PAYS 3 TO 2" while playing
const Box kBar = CanvasBox(0, -1272, 1000, 12);          // the action bar below its buttons
const Box kSurrender = CanvasBox(424, -1200, 180, 100);  // "Give up"
const Box kCountValue = CanvasBox(0, 270, 300, 110);     // CardCountingText in its popup
const Box kInsureButtons = CanvasBox(0, -15, 560, 100);  // "Yes" and "No"
// The felt's bet circle (radius 110) and the chip on it: 45 above the circle's centre, at -167
// while betting and -480 while playing.
struct BetCircle {
  Box left, right, chip;
};
BetCircle CircleAt(float centre_y) {
  return {CanvasBox(-110, centre_y, 16, 40), CanvasBox(110, centre_y, 16, 40),
          CanvasBox(0, centre_y + 45, 60, 60)};
}
const BetCircle kBettingCircle = CircleAt(-212);
const BetCircle kPlayingCircle = CircleAt(-525);
const Box kPlayerCards = WorldBox(kCameraHalfHeight, -0.35f, -1.0f, 0.25f, 0.3f);
const Box kDealerCards = WorldBox(kCameraHalfHeight, -0.35f, 2.5f, 0.25f, 0.3f);
// Plain felt at the left.
const Box kFeltLeft = WorldBox(kCameraHalfHeight, -1.75f, -0.2f, 0.15f, 0.15f);
// The casino's name printed on the felt, with its rules, in the felt's playing place, and the
// "+700" ad button in the chip rack's place.
const Box kFeltName = CanvasBox(0, -830, 652, 132);
const Box kFreeChipsInRackPlace = CanvasBox(-390, -1000, 160, 60);

// Window rows that cross no pip or index of a two: the player's cards through their middle and
// the player's totals just below their top edge; one row above the dealer's total crosses both
// the total and the dealer's cards.
int WindowRow(float canvas_y) {
  const Box row = CanvasBox(0, canvas_y, 10, 0);
  return row.top;
}
const int kPlayerCardsRow = WindowRow(-264);
const int kPlayerBoardsRow = WindowRow(-318);
const int kDealerRow = WindowRow(686);

bool IsBoard(const Pixel& p) {
  return std::max({p.r, p.g, p.b}) < 70;
}

// What rows of pixels cross, left to right: hands of overlapping cards along one, total boards
// along the other. A hand is a run of card faces whose strips are parted only by the cards'
// thin borders.
struct Span {
  int left = 0, right = 0;  // window x, right exclusive
  int cards = 0;            // strips of a hand; 0 for a board
};
struct RowScan {
  std::vector<Span> hands;
  std::vector<Span> boards;
};

RowScan ScanRows(const PngImage& image, int cards_row, int boards_row) {
  RowScan scan;
  enum class Ink { kFace, kBoard, kOther };
  auto ink_at = [&](int x, int y) {
    const Pixel& p = image.at(x, y);
    return IsCardFace(p) ? Ink::kFace : IsBoard(p) ? Ink::kBoard : Ink::kOther;
  };
  constexpr int kBorder = 4;    // at most this wide between two strips of one hand
  constexpr int kMinStrip = 3;  // narrower white is no card
  constexpr int kMinBoard = 20;
  std::vector<int> rows{cards_row};
  if (boards_row != cards_row)
    rows.push_back(boards_row);
  for (int y : rows) {
    int x = 0;
    while (x < image.width) {
      const Ink ink = ink_at(x, y);
      int end = x;
      while (end < image.width && ink_at(end, y) == ink)
        ++end;
      if (y == cards_row && ink == Ink::kFace && end - x >= kMinStrip) {
        Span* hand = scan.hands.empty() ? nullptr : &scan.hands.back();
        if (hand != nullptr && x - hand->right <= kBorder) {
          hand->right = end;
          ++hand->cards;
        } else {
          scan.hands.push_back({x, end, 1});
        }
      } else if (y == boards_row && ink == Ink::kBoard && end - x >= kMinBoard) {
        scan.boards.push_back({x, end, 0});
      }
      x = end;
    }
  }
  return scan;
}

RowScan ScanPlayer(const PngImage& image) {
  return ScanRows(image, kPlayerCardsRow, kPlayerBoardsRow);
}
RowScan ScanDealer(const PngImage& image) {
  return ScanRows(image, kDealerRow, kDealerRow);
}

std::string Describe(const RowScan& scan) {
  std::ostringstream text;
  for (const Span& hand : scan.hands)
    text << " hand of " << hand.cards << " at " << hand.left << ".." << hand.right;
  for (const Span& board : scan.boards)
    text << " board at " << board.left << ".." << board.right;
  return text.str();
}

// A hand that lies whole inside the window with its total board whole to its left.
void ExpectHandWithBoard(const Span& hand, const Span& board, int cards, const RowScan& scan) {
  EXPECT_EQ(hand.cards, cards) << Describe(scan);
  EXPECT_GE(hand.left, 2) << "a card runs off the left edge;" << Describe(scan);
  EXPECT_LE(hand.right, kWindowWidth - 2) << "a card runs off the right edge;" << Describe(scan);
  EXPECT_GE(board.left, 1) << "the total runs off the left edge;" << Describe(scan);
  EXPECT_LT(board.right, hand.left) << "the total lies over the cards;" << Describe(scan);
}

// Both split hands along the player's row, each whole in the window with its total to its left.
void ExpectSplitHands(const RowScan& scan, int first_cards, int second_cards) {
  ASSERT_EQ(scan.hands.size(), 2u) << Describe(scan);
  ASSERT_EQ(scan.boards.size(), 2u) << Describe(scan);
  ExpectHandWithBoard(scan.hands[0], scan.boards[0], first_cards, scan);
  ExpectHandWithBoard(scan.hands[1], scan.boards[1], second_cards, scan);
}

class TableScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
  }

  // The screenshot of a moment, checked to be a whole screen of the table.
  PngImage Shoot(const Moment& moment) {
    run_.name = moment.name;
    run_.seconds = moment.seconds;
    run_.arguments = {"--scene",  "GameTest",    "--seed",     kSeed,
                      "--script", moment.script, "--platform", moment.platform};
    run_.prepare = [table = moment.table](const fs::path& data) {
      EXPECT_TRUE(PrepareData(data, table))
          << "the data folder " << data << " could not be written";
    };
    PngImage image = Screenshot(run_);
    if (!image.pixels.empty()) {
      ExpectTheTable(image, moment.table.stage);
    }
    return image;
  }

  static void ExpectTheTable(const PngImage& image, int stage) {
    auto felt = [stage](const Pixel& p) { return IsFelt(p, stage); };
    EXPECT_GT(Share(image, kFeltLeft, felt), 0.9) << "no felt where the table is";
    // Nothing gold lies there but the label's digits.
    EXPECT_GT(Share(image, kBalance, IsGold), 0.01) << "no balance text";
  }

  static void ExpectAChipInTheCircle(const PngImage& image, const BetCircle& circle) {
    EXPECT_GT(Share(image, circle.left, IsGold), 0.1) << "no bet circle left of the chip";
    EXPECT_GT(Share(image, circle.right, IsGold), 0.1) << "no bet circle right of the chip";
    // Every chip's rim has white inlays; the felt has none.
    auto inlay = [](const Pixel& p) { return std::min({p.r, p.g, p.b}) > 200; };
    EXPECT_GT(Share(image, circle.chip, inlay), 0.05) << "no chip in the bet circle";
  }

  GameRun run_;
};

TEST_F(TableScreenTest, BettingShowsTheTableAndNoCards) {
  const PngImage image = Shoot(kBetting);
  if (HasFailure()) {
    return;
  }
  EXPECT_LT(Share(image, kPlayerCards, IsCardFace), 0.05) << "cards before the deal";
  EXPECT_LT(Share(image, kDealerCards, IsCardFace), 0.05) << "cards before the deal";
  EXPECT_LT(Share(image, kResultLine, IsGold), 0.03) << "a result before the hand";
  ExpectAChipInTheCircle(image, kBettingCircle);
}

TEST_F(TableScreenTest, AfterTheDealCardsLieAtTheSlots) {
  const PngImage image = Shoot(kDealt);
  if (HasFailure()) {
    return;
  }
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "no player's cards";
  EXPECT_GT(Share(image, kDealerCards, IsCardFace), 0.35) << "no dealer's up card";
  EXPECT_LT(Share(image, kResultLine, IsGold), 0.03) << "a result before the hand is over";
  ExpectAChipInTheCircle(image, kPlayingCircle);
  EXPECT_GT(Share(image, kLettering, IsGold), 0.05) << "the felt's lettering is covered";
}

TEST_F(TableScreenTest, TheResultIsWrittenAcrossTheTable) {
  const PngImage image = Shoot(kResult);
  if (HasFailure()) {
    return;
  }
  EXPECT_GT(Share(image, kResultLine, IsGold), 0.035) << "no result text";
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "the player's cards are gone";
  EXPECT_GT(Share(image, kLettering, IsGold), 0.05) << "the felt's lettering is covered";
}

TEST_F(TableScreenTest, TheCountPopupShowsTheTrueCount) {
  const PngImage image = Shoot(kCountPopup);
  if (HasFailure()) {
    return;
  }
  // The true count of a fresh shoe, "0", in large gold digits.
  EXPECT_GT(Share(image, kCountValue, IsGold), 0.02) << "no true count in the popup";
}

TEST_F(TableScreenTest, TheInsuranceOfferLeavesCardsAndLetteringInSight) {
  const PngImage image = Shoot(kInsurance);
  if (HasFailure()) {
    return;
  }
  auto button_face = [](const Pixel& p) {  // the green "Yes" and the red "No"
    return (p.g > p.r + 50 && p.g > 120) || (p.r > p.g + 80 && p.r > 150);
  };
  EXPECT_GT(Share(image, kInsureButtons, button_face), 0.3) << "no insurance offer";
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "the offer hides the player's cards";
  EXPECT_GT(Share(image, kDealerCards, IsCardFace), 0.35) << "the offer hides the dealer's ace";
  EXPECT_GT(Share(image, kLettering, IsGold), 0.05) << "the offer hides the felt's lettering";
}

TEST_F(TableScreenTest, ANineCardHandStaysInTheWindowBesideItsTotal) {
  const PngImage image = Shoot(kNineCardHand);
  if (HasFailure()) {
    return;
  }
  const RowScan scan = ScanPlayer(image);
  ASSERT_EQ(scan.hands.size(), 1u) << Describe(scan);
  ASSERT_EQ(scan.boards.size(), 1u) << Describe(scan);
  ExpectHandWithBoard(scan.hands[0], scan.boards[0], 9, scan);
}

TEST_F(TableScreenTest, TheDealersNineCardHandStaysInTheWindowBesideItsTotal) {
  const PngImage image = Shoot(kNineCardDealer);
  if (HasFailure()) {
    return;
  }
  // Nine twos stand on 18 against the dealer's twos, drawn to 18 too.
  const RowScan scan = ScanDealer(image);
  ASSERT_EQ(scan.hands.size(), 1u) << Describe(scan);
  ASSERT_EQ(scan.boards.size(), 1u) << Describe(scan);
  ExpectHandWithBoard(scan.hands[0], scan.boards[0], 9, scan);
  const RowScan player = ScanPlayer(image);
  ASSERT_EQ(player.hands.size(), 1u) << Describe(player);
  EXPECT_EQ(player.hands[0].cards, 9) << Describe(player);
}

TEST_F(TableScreenTest, BothSplitHandsOfFourStayInTheWindowBesideTheirTotals) {
  const PngImage image = Shoot(kSplitFours);
  if (HasFailure()) {
    return;
  }
  const RowScan scan = ScanPlayer(image);
  ExpectSplitHands(scan, 4, 4);
  if (HasFatalFailure()) {
    return;
  }
  EXPECT_LT(scan.hands[0].right, scan.boards[1].left) << Describe(scan);
}

// Run as an iPhone the window's top 2% (22 of its 1100 pixels, 53 canvas units) lies under a
// notch: the top rows come down by that much, the dealer's plates under them shrink away from
// them, and plain felt shows between the second row's gauge, shoe and counter and the plates.
TEST_F(TableScreenTest, UnderANotchTheTopRowsAndTheDealersPlatesKeepApart) {
  const PngImage image = Shoot(kNotched);
  if (HasFailure()) {
    return;
  }
  constexpr float kNotch = 52.8f;
  auto felt = [](const Pixel& p) { return IsFelt(p, 0); };
  EXPECT_GT(Share(image, CanvasBox(0, 1320 - kNotch / 2, 1080, kNotch), felt), 0.95)
      << "something lies under the notch";
  auto white = [](const Pixel& p) { return std::min({p.r, p.g, p.b}) > 200; };
  EXPECT_GT(Share(image, CanvasBox(-470, 1220 - kNotch, 60, 60), white), 0.1)
      << "no back button below the notch";
  struct Piece {
    const char* name;
    float x, width, bottom;  // canvas units, below the notch
  };
  for (const Piece& piece :
       {Piece{"gauge", -308, 180, 1083 - kNotch}, Piece{"shoe", 255, 100, 1065 - kNotch},
        Piece{"counter", 420, 180, 1075 - kNotch}}) {
    EXPECT_GT(Share(image, CanvasBox(piece.x, piece.bottom - 3, piece.width, 6), felt), 0.9)
        << "a plate reaches up to the " << piece.name;
  }
}

// After the hand the last stake is placed again while the felt stays in its playing place with
// the chip rack away: the ads sit in the rack's place and the felt's "SINGAPORE" shows clear.
TEST_F(TableScreenTest, BettingAfterARebetKeepsTheAdsOffTheFeltsName) {
  const PngImage image = Shoot(kAfterRebet);
  if (HasFailure()) {
    return;
  }
  auto face = [](const Pixel& p) {  // the gold and blue ad buttons
    return IsGold(p) || (p.b > p.r + 60 && p.b > 120);
  };
  EXPECT_LT(Share(image, kFeltName, face), 0.01) << "ad buttons over the felt's name";
  auto green_face = [](const Pixel& p) { return p.g > p.r + 60 && p.g > p.b + 40 && p.g > 120; };
  EXPECT_GT(Share(image, kFreeChipsInRackPlace, green_face), 0.5)
      << "no \"+700\" in the rack's place";
  ExpectAChipInTheCircle(image, kPlayingCircle);
}

TEST_F(TableScreenTest, TheSecondSplitHandsTotalStandsBesideItsCards) {
  const PngImage image = Shoot(kSplitSecondTurn);
  if (HasFailure()) {
    return;
  }
  const RowScan scan = ScanPlayer(image);
  ExpectSplitHands(scan, 2, 2);
  if (HasFatalFailure()) {
    return;
  }
  // Beside, within a fifth of a card, not out by the empty bet circle in the middle of the table
  // (the first hand's cards are drawn smaller while the second is played).
  for (size_t hand = 0; hand < 2; ++hand) {
    EXPECT_LE(scan.hands[hand].left - scan.boards[hand].right, 14) << Describe(scan);
  }
}

// The bar of each table takes its felt's colour; Vegas offers surrender.
TEST_F(TableScreenTest, MacaosBarIsRed) {
  const PngImage image = Shoot(kMacao);
  if (HasFailure()) {
    return;
  }
  EXPECT_GT(Share(image, kBar, [](const Pixel& p) { return p.r > p.g + 20 && p.r > p.b + 10; }),
            0.4);
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "no player's cards";
}

TEST_F(TableScreenTest, VegasBarIsTealAndOffersSurrender) {
  const PngImage image = Shoot(kVegas);
  if (HasFailure()) {
    return;
  }
  EXPECT_GT(Share(image, kBar, [](const Pixel& p) { return p.b > p.r + 20 && p.g > p.r + 20; }),
            0.4);
  auto grey_button = [](const Pixel& p) {
    return std::abs(int(p.r) - int(p.b)) < 20 && p.r > 90 && p.r < 200;
  };
  EXPECT_GT(Share(image, kSurrender, grey_button), 0.3) << "no surrender button";
}

}  // namespace
}  // namespace screen_test
