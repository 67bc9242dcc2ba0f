// The table's layout as a player meets it, in the desktop's window and in the same window under
// the notch the desktop game reports when run as an iPhone: long and split hands stay whole in
// the window beside their totals, the offer of insurance hides no card, the audio buttons show
// the stored settings from the first frame, the count popup shows the true count, the top bar's
// controls and the dealer's plates keep apart below the notch, and the betting that follows an
// automatic rebet keeps the ads off the felt's printed name.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../../table/table_fixture.hpp"
#include "audio/AudioManager.hpp"
#include "collection/BoxGetAlert.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora::table_test {
namespace {

// A rectangle in world units.
struct Box {
  float left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& os, const Box& box) {
  return os << "(" << box.left << ", " << box.bottom << ")..(" << box.right << ", " << box.top
            << ")";
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Controls closer than this look stuck together (a few pixels of the desktop's window).
constexpr float kClearance = 6.0f * kit::kCanvasScale;

Box Grown(const Box& box, float by) {
  return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

bool TooClose(const Box& a, const Box& b) {
  return Overlap(Grown(a, kClearance / 2), Grown(b, kClearance / 2));
}

// The 9:22 screen under the table's camera.
constexpr float kHalfWidth = kit::kCameraHalfHeight * 9.0f / 22.0f;
const Box kWindow{-kHalfWidth, -kit::kCameraHalfHeight, kHalfWidth, kit::kCameraHalfHeight};

bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

Box CardBox(const Card& card) {
  const engine::Vec3 at = card.transform().position();
  const engine::Vec3 scale = card.transform().local_scale();
  const engine::Vec2 size = card.game_object().GetComponent<engine::SpriteRenderer>()->size();
  const float half_width = size.x * scale.x / 2.0f;
  const float half_height = size.y * scale.y / 2.0f;
  return {at.x - half_width, at.y - half_height, at.x + half_width, at.y + half_height};
}

// A world sprite under the canvas (a chip, the side-bet circle), in world units.
Box SpriteBox(const engine::GameObject& object) {
  const engine::Vec3 at = object.transform().position();
  const engine::Vec3 scale = object.transform().local_scale();
  const engine::Vec2 size = object.GetComponent<engine::SpriteRenderer>()->size();
  const float half_width = size.x * scale.x * kit::kCanvasScale / 2.0f;
  const float half_height = size.y * scale.y * kit::kCanvasScale / 2.0f;
  return {at.x - half_width, at.y - half_height, at.x + half_width, at.y + half_height};
}

// A UI object under the canvas, in world units, as its parents scale it.
Box UiBox(const engine::GameObject& object) {
  const engine::Vec3 at = object.transform().position();
  const engine::Vec3 scale = object.transform().lossy_scale();
  const auto* rect = const_cast<engine::GameObject&>(object).rect_transform();
  const float half_width = rect->size_delta.x * scale.x / 2.0f;
  const float half_height = rect->size_delta.y * scale.y / 2.0f;
  return {at.x - half_width, at.y - half_height, at.x + half_width, at.y + half_height};
}

// The casino's name printed on the felt, wherever the felt lies.
Box FeltNameBox(const engine::GameObject& felt) {
  const engine::Vec3 at = felt.transform().position();
  const float x = at.x + table_layout::kFeltNameOffset.x * kit::kCanvasScale;
  const float y = at.y + table_layout::kFeltNameOffset.y * kit::kCanvasScale;
  const float half_width = table_layout::kFeltNameSize.x * kit::kCanvasScale / 2.0f;
  const float half_height = table_layout::kFeltNameSize.y * kit::kCanvasScale / 2.0f;
  return {x - half_width, y - half_height, x + half_width, y + half_height};
}

// The screens the table is laid out for: the desktop's window, and the same window with the notch
// the desktop game reports across its top when run as an iPhone (2% of the window's height).
enum class Screen { kDesktop, kNotched };
constexpr float kNotchShare = 0.02f;

void PrintTo(Screen screen, std::ostream* os) {
  *os << (screen == Screen::kNotched ? "notched" : "desktop");
}

using Named = std::vector<std::pair<const char*, Box>>;

class TableLayoutTest : public TableTest {
 protected:
  // Before the table loads: the screen it is shown on.
  void UseScreen(Screen screen) {
    if (screen != Screen::kNotched)
      return;
    h.set_platform(engine::RuntimePlatform::kIPhone);
    engine::Screen& shown = h.engine().screen();
    const float notch = std::round(float(shown.height()) * kNotchShare);
    shown.set_safe_area({0, 0, float(shown.width()), float(shown.height()) - notch});
  }

  // The window less the notch, in world units.
  Box SafeWindow() {
    const engine::Screen& shown = h.engine().screen();
    const engine::Rect area = shown.safe_area();
    const float covered = float(shown.height()) - (area.y + area.height);
    Box safe = kWindow;
    safe.top -= 2.0f * kit::kCameraHalfHeight * covered / float(shown.height());
    return safe;
  }

  Box Ui(const char* name) { return UiBox(*h.find(name)); }

  // Each box whole in the safe part of the window and clear of every other one.
  void ExpectApart(const Named& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(Inside(boxes[i].second, SafeWindow()))
          << boxes[i].first << " " << boxes[i].second;
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(TooClose(boxes[i].second, boxes[j].second))
            << boxes[i].first << " " << boxes[i].second << " and " << boxes[j].first << " "
            << boxes[j].second;
      }
    }
  }

  // The named UI objects that are shown, with their boxes.
  Named ShownUi(const std::vector<const char*>& names) {
    Named boxes;
    for (const char* name : names) {
      if (h.is_active(name))
        boxes.emplace_back(name, Ui(name));
    }
    return boxes;
  }

  // Every card of `hand` whole in the window, right of its total's board and, when given, left
  // of `right_bound` (the next hand's board). With `max_gap` the first card lies at most that far
  // right of the board, so the total reads as the hand's own.
  void ExpectHandInPlace(const std::vector<engine::Ref<Card>>& hand, const char* board_name,
                         const char* right_bound = nullptr, float max_gap = 0.0f) {
    const Box board = UiBox(*h.find(board_name));
    EXPECT_TRUE(Inside(board, kWindow)) << board_name << " " << board;
    for (size_t i = 0; i < hand.size(); ++i) {
      ASSERT_TRUE(hand[i]);
      const Box card = CardBox(*hand[i]);
      EXPECT_TRUE(Inside(card, kWindow)) << "card " << i << " of " << hand.size() << " " << card;
      EXPECT_GT(card.left, board.right)
          << "card " << i << " of " << hand.size() << " under " << board_name;
      if (right_bound != nullptr) {
        EXPECT_LT(card.right, UiBox(*h.find(right_bound)).left)
            << "card " << i << " of " << hand.size() << " under " << right_bound;
      }
    }
    if (max_gap > 0.0f && !hand.empty() && hand.front()) {
      EXPECT_LE(CardBox(*hand.front()).left - board.right, max_gap)
          << board_name << " " << board << " stands apart from its first card "
          << CardBox(*hand.front()) << " of " << hand.size();
    }
  }

  void Twos(int count) { Shoe(0, std::vector<std::string>(size_t(count), "rH-2")); }
};

class OnEachScreen : public TableLayoutTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override { UseScreen(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Table, OnEachScreen, ::testing::Values(Screen::kDesktop, Screen::kNotched),
                         [](const auto& info) {
                           return std::string(info.param == Screen::kNotched ? "Notched"
                                                                             : "Desktop");
                         });

TEST_F(TableLayoutTest, ALongHandAndTheDealersStayInTheWindowBesideTheirTotals) {
  Twos(40);
  Open(0, 1000);
  Chip(0);
  Deal();
  // Ten twos make 20: eight hits, every one of them taken.
  for (int hit = 0; hit < 8; ++hit) {
    Press("Hit");
    Turn();
    ExpectHandInPlace(game().myCards, "myScoreBoard");
  }
  ASSERT_EQ(game().myCards.size(), 10u);
  Press("Stay");
  // The dealer draws its twos to 18: nine cards.
  ASSERT_TRUE(Until([&] { return !h.text("ResultText").empty(); }));
  ASSERT_EQ(game().computerCards.size(), 9u);
  ExpectHandInPlace(game().computerCards, "computerScoreBoard");
}

TEST_F(TableLayoutTest, BothSplitHandsStayApartInTheWindowBesideTheirTotals) {
  Twos(40);
  Open(0, 1000);
  Chip(0);
  Deal();
  Press("Split");
  // Six cards in each hand: the split gives each its second card, then four hits.
  for (int hit = 0; hit < 4; ++hit) {
    Press("Hit");
    Turn();
    ExpectHandInPlace(game().myCards, "myScoreBoard");
  }
  Press("Stay");
  for (int hit = 0; hit < 4; ++hit) {
    Press("Hit");
    Turn();
    ExpectHandInPlace(game().myCards2, "myScoreBoard2");
  }
  ASSERT_EQ(game().myCards.size(), 6u);
  ASSERT_EQ(game().myCards2.size(), 6u);
  // The second hand's board has come to its place between the hands.
  ExpectHandInPlace(game().myCards, "myScoreBoard", "myScoreBoard2");
}

TEST_F(TableLayoutTest, TheInsuranceOfferHidesNoCard) {
  Shoe(0, {"rH-9", "bC-1", "rD-7", "bS-K"});
  Open(0, 1000);
  Chip(2);
  Deal();
  ASSERT_TRUE(Until([&] { return h.is_active("InsurePanels"); }));
  const Box offer = UiBox(*h.find("InsurePanels"));
  for (const auto* hand : {&game().myCards, &game().computerCards}) {
    for (const engine::Ref<Card>& card : *hand) {
      ASSERT_TRUE(card);
      EXPECT_FALSE(Overlap(offer, CardBox(*card))) << card->card_id() << " " << CardBox(*card);
    }
  }
}

struct AudioCase {
  int music;  // stored "BGMMute": 1 on, 0 off
  int sound;  // stored "SFXMute"
};

void PrintTo(const AudioCase& c, std::ostream* os) {
  *os << "music " << (c.music ? "on" : "off") << ", effects " << (c.sound ? "on" : "off");
}

class AudioButtons : public TableLayoutTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioButtons, ShowTheStoredSettingsFromTheFirstFrame) {
  const AudioCase c = GetParam();
  h.prefs().SetInt(AudioManager::BgMusicMuteKey, c.music);
  h.prefs().SetInt(AudioManager::SoundFxMuteKey, c.sound);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(h.is_active("bgmOn"), c.music == 1);
  EXPECT_EQ(h.is_active("bgmOFF"), c.music == 0);
  // The effects looks run the other way round: "sfxOn" is the off look.
  EXPECT_EQ(h.is_active("sfxOFF"), c.sound == 1);
  EXPECT_EQ(h.is_active("sfxOn"), c.sound == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioButtons,
                         ::testing::Values(AudioCase{1, 1}, AudioCase{0, 1}, AudioCase{1, 0},
                                           AudioCase{0, 0}));

TEST_F(TableLayoutTest, TheCountPopupShowsTheTrueCount) {
  // A running count of 6 over the four decks of a full shoe.
  h.prefs().SetInt(keys::kCardCountingValue0, 6);
  Open(0, 1000);
  ASSERT_TRUE(h.click("CardCount"));
  h.step();
  ASSERT_TRUE(h.is_active("countingpopup"));
  EXPECT_EQ(h.text("Canvas/countingpopup/CardCountingText"), "1.5");
}

TEST_F(TableLayoutTest, TheTopBarsControlsKeepApartInsideTheWindow) {
  Open(0, 1000);
  const std::vector<const char*> controls = {
      "BackBtn", "BalanceCoin",       "myMoneyText", "BGM",        "SFX",         "CardCount",
      "Shoe",    "carddeckCountText", "MissionBtn",  "LevelBadge", "LevelSlider2"};
  for (size_t i = 0; i < controls.size(); ++i) {
    const Box a = UiBox(*h.find(controls[i]));
    EXPECT_TRUE(Inside(a, kWindow)) << controls[i] << " " << a;
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(a, UiBox(*h.find(controls[j])))) << controls[i] << " " << controls[j];
    }
  }
}

// The top rows, the statistics button, the portrait and the dealer's plates under them, each
// below the notch and a little apart from the others.
const std::vector<const char*> kHeader = {"BackBtn",
                                          "BalanceCoin",
                                          "myMoneyText",
                                          "MissionBtn",
                                          "BGM",
                                          "SFX",
                                          "CardCount",
                                          "LevelBadge",
                                          "LevelSlider2",
                                          "Shoe",
                                          "carddeckCountText",
                                          "UserInfo",
                                          "StartinfoUI",
                                          "DealerNamePlate",
                                          "DealerBankrollPlate"};

TEST_P(OnEachScreen, TheTopRowsAndTheDealersPlatesKeepApartBelowTheNotch) {
  Open(0, 1000);
  h.advance(0.5);
  const Named header = ShownUi(kHeader);
  ASSERT_EQ(header.size(), kHeader.size());
  ExpectApart(header);
  // The portrait is still the dealer's face, not a stamp.
  EXPECT_GT(Ui("StartinfoUI").top - Ui("StartinfoUI").bottom, 0.6f);
}

// The level notices hang under the dealer's plates, clear of the box alert's lane and of the
// dealer's first cards, and cover none of them.
TEST_P(OnEachScreen, TheLevelBubblesKeepClearOfTheTopBarTheDealerAndTheBoxAlert) {
  Open(0, 1000);
  // The alert where it stops when a box comes.
  h.find("BoxGetAlert")->rect_transform()->anchored_position.x = BoxGetAlert::kShownX;
  const std::vector<const char*> bubbles = {"rewardAlertspeech", "stageunlockspeech"};
  const std::vector<const char*> others = {"BackBtn",
                                           "myMoneyText",
                                           "MissionBtn",
                                           "BGM",
                                           "SFX",
                                           "CardCount",
                                           "Shoe",
                                           "carddeckCountText",
                                           "StartinfoUI",
                                           "LevelBadge",
                                           "LevelSlider2",
                                           "BoxGetAlert",
                                           "DealerNamePlate",
                                           "DealerBankrollPlate",
                                           "computerScoreBoard"};
  for (const char* name : bubbles) {
    h.find(name)->SetActive(true);
    const Box bubble = UiBox(*h.find(name));
    EXPECT_TRUE(Inside(bubble, SafeWindow())) << name << " " << bubble;
    for (const char* other : others)
      EXPECT_FALSE(Overlap(bubble, UiBox(*h.find(other)))) << name << " " << other;
  }
  EXPECT_FALSE(Overlap(UiBox(*h.find(bubbles[0])), UiBox(*h.find(bubbles[1]))));
}

// The ladder's plates beside the portrait; the side-bet circle and its switches beside the bet
// circle while betting, and the circle carried down with the felt clear of the hand's total and
// of both split chips while playing.
TEST_P(OnEachScreen, TheLadderAndTheSideBetKeepClearOfTheTable) {
  Twos(40);
  Open(0, 1000);
  ASSERT_TRUE(Until([&] { return h.is_active("sideBetOn"); }));
  ExpectApart({{"DealerNamePlate", UiBox(*h.find("DealerNamePlate"))},
               {"StartinfoUI", UiBox(*h.find("StartinfoUI"))},
               {"DealerBankrollPlate", UiBox(*h.find("DealerBankrollPlate"))},
               {"Shoe", UiBox(*h.find("Shoe"))},
               {"carddeckCountText", UiBox(*h.find("carddeckCountText"))},
               {"sideBetSpot", SpriteBox(*h.find("sideBetSpot"))},
               {"sideBetOn", UiBox(*h.find("sideBetOn"))},
               {"sideBetAuto", UiBox(*h.find("sideBetAuto"))},
               {"sideBetOff", UiBox(*h.find("sideBetOff"))},
               {"betSprite", SpriteBox(*h.find("betSprite"))},
               {"betText", UiBox(*h.find("betText"))}});
  const float betting_y = SpriteBox(*h.find("sideBetSpot")).top;

  Chip(0);
  Deal();
  Press("Split");
  Turn();
  EXPECT_LT(SpriteBox(*h.find("sideBetSpot")).top, betting_y - 1.0f) << "the circle stayed";
  ExpectApart({{"sideBetSpot", SpriteBox(*h.find("sideBetSpot"))},
               {"myScoreBoard", UiBox(*h.find("myScoreBoard"))},
               {"betSprite1", SpriteBox(*h.find("betSprite1"))},
               {"betSprite2", SpriteBox(*h.find("betSprite2"))}});
}

// After a hand the rebet puts the last stake back while the felt stays where the hand left it,
// with the chip rack away: the ads and the auto toggle keep off the felt's printed name, and
// nothing shown for the betting overlaps.
TEST_P(OnEachScreen, BettingAfterARebetKeepsTheAdsOffTheFeltsName) {
  Twos(40);
  Open(0, 1000);
  Chip(0);
  Deal();
  Press("Stay");
  ASSERT_TRUE(Until([&] { return game().status != Status::Bet; }, 5.0));
  BettingOpen();
  h.advance(1.0);
  ASSERT_EQ(game().bet, 10) << "no rebet";
  ASSERT_FALSE(h.is_active("chipParent")) << "the rack came back: not the state after a rebet";
  const Box name = FeltNameBox(*h.find("BG"));
  const Named shown = ShownUi({"FreeChips", "LevelRewardAd", "WatchAd", "Auto", "BetPanel",
                               "betText", "sideBetOn", "sideBetAuto", "sideBetOff"});
  ASSERT_TRUE(h.is_active("AdStrip"));
  for (const auto& [what, box] : shown) {
    if (std::string(what) != "betText") {
      EXPECT_FALSE(Overlap(box, name)) << what << " " << box << " over the felt's name " << name;
    }
  }
  Named all = shown;
  all.emplace_back("betSprite", SpriteBox(*h.find("betSprite")));
  all.emplace_back("sideBetSpot", SpriteBox(*h.find("sideBetSpot")));
  ExpectApart(all);
}

// In a split each hand's total stands right beside its own first card, at every size of hand.
TEST_P(OnEachScreen, EachSplitHandsTotalStandsBesideItsCards) {
  // A tenth of a world unit: about a tenth of a card.
  constexpr float kBeside = 0.1f;
  Twos(40);
  Open(0, 1000);
  Chip(0);
  Deal();
  Press("Split");
  Turn();
  ExpectHandInPlace(game().myCards, "myScoreBoard", nullptr, kBeside);
  Press("Stay");
  // From the moment it shows and the hand's card comes up to size, before its second card.
  ASSERT_TRUE(Until([&] { return h.is_active("myScoreBoard2"); }));
  h.advance(1.6);
  ASSERT_EQ(game().myCards2.size(), 1u);
  ExpectHandInPlace(game().myCards2, "myScoreBoard2", nullptr, kBeside);
  ASSERT_TRUE(Until([&] { return game().Split == 2 && game().myCards2.size() == 2; }));
  for (int hit = 0; hit < 4; ++hit) {
    Turn();
    h.advance(0.2);
    ExpectHandInPlace(game().myCards2, "myScoreBoard2", nullptr, kBeside);
    ExpectApart({{"myScoreBoard", Ui("myScoreBoard")},
                 {"myScoreBoard2", Ui("myScoreBoard2")},
                 {"betSprite1", SpriteBox(*h.find("betSprite1"))},
                 {"betSprite2", SpriteBox(*h.find("betSprite2"))},
                 {"betText", Ui("betText")},
                 {"betText2", Ui("betText2")}});
    Press("Hit");
  }
}

}  // namespace
// The ad strip sits over the felt's lettering once the felt slides down for a hand, so it only
// shows while betting.
TEST_F(TableLayoutTest, TheAdStripShowsOnlyWhileBetting) {
  Twos(40);
  Open(0, 1000);
  ASSERT_TRUE(Until([&] { return h.is_active("AdStrip"); }));
  Chip(0);
  Deal();
  h.step();
  EXPECT_FALSE(h.is_active("AdStrip"));
  Press("Stay");
  ASSERT_TRUE(Until([&] { return h.is_active("AdStrip"); }));
  EXPECT_TRUE(h.is_active("BetPanel"));
}

}  // namespace velmora::table_test
