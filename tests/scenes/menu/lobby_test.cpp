// The casino lobby: level gates, lock covers and badges, the casino entries, the carousel, the
// lobby's payments and what it stores when it hands over or the game closes.
#include <gtest/gtest.h>

#include <limits>

#include "menu_fixture.hpp"

namespace velmora::menu_test {
namespace {

// Drives the "Menu" scene from stored preferences through button clicks, checking the live lobby
// as well as the store. Gates and casino entries run one test body over a table of cases; the
// other tests each follow their own visit. Preferences that shape the opening state are written
// before OpenMenu, since the lobby picks them up as it loads, and Play must leave the title screen
// before lobby buttons are clicked. Many checks compare two balances: getMoney, the lobby's
// running copy, and the stored keys::kMoney, which a claim leaves behind until a hand-over or quit
// writes it.
struct GateCase {
  const char* name;
  int level;
  bool macao_locked;
  bool vegas_locked;
};

class GateTest : public MenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TheLockCoversFollowTheLevel) {
  const GateCase& c = GetParam();
  Returning(c.level, 1000);
  OpenMenu();
  EXPECT_EQ(h.is_active("unlock2"), c.macao_locked);
  EXPECT_EQ(h.is_active("unlock3"), c.vegas_locked);
}

TEST_F(MenuTest, ALockedTableSaysInEnglishAtWhichLevelItOpens) {
  Returning(1, 1000);
  OpenMenu();
  EXPECT_EQ(h.text("UnlockLevel2"), "UNLOCKS AT LEVEL 2");
  EXPECT_EQ(h.text("UnlockLevel3"), "UNLOCKS AT LEVEL 5");
}

// Levels sit on both sides of each gate: Macao opens between 1 and 2, Vegas between 4 and 5, so a
// comparison off by one fails a row.
const GateCase kGates[] = {
    {"Level1", 1, true, true},   {"Level2", 2, false, true},    {"Level4", 4, false, true},
    {"Level5", 5, false, false}, {"Level30", 30, false, false},
};
// GoogleTest needs these names unique and made of letters, digits or underscores, so a new row's
// name must be too.
INSTANTIATE_TEST_SUITE_P(Lobby, GateTest, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* name;
  const char* button;
  int level;
  bool enters;
  int clicks;
  // Read only when `enters` is true; a locked row's 0 is never compared.
  int stage;
};

class EntryTest : public MenuTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, ACasinoButtonChecksItsGateThenStoresStageAndBalanceAndOpensTheTable) {
  const EntryCase& c = GetParam();
  Returning(c.level, 4321);
  // Starting from 0 shows that a locked click stores no 1 or 2. Singapore's stage is also 0, so
  // its row proves the hand-over by the balance instead.
  h.prefs().SetInt(keys::kStage, 0);
  OpenMenu();
  Play();
  // Differs from the stored 4321, so finding 4400 in the store proves that the click wrote the
  // lobby's copy.
  lobby().getMoney = 4400;  // a claim since the lobby loaded
  // Clicks() counts every "button" clip still listed, so earlier ones must go first.
  h.clear_played_clips();
  ASSERT_TRUE(h.click(c.button));
  EXPECT_EQ(Clicks(), c.clicks);
  EXPECT_EQ(TableRequested(), c.enters);
  if (c.enters) {
    EXPECT_EQ(Stored(keys::kStage), c.stage);
    EXPECT_EQ(Stored(keys::kMoney), 4400);
    h.step(2);
    EXPECT_TRUE(InScene("GameTest"));
    ASSERT_TRUE(Game::Instance);
    EXPECT_EQ(game().stage, c.stage);
    EXPECT_EQ(game().myMoney, 4400);
  } else {
    // A locked table only answers with its click.
    EXPECT_EQ(Stored(keys::kStage), 0);
    EXPECT_EQ(Stored(keys::kMoney), 4321);
    // Waits as long as an entry does, so a late scene load would show.
    h.step(2);
    EXPECT_TRUE(InScene("Menu"));
  }
}

const EntryCase kEntries[] = {
    {"SingaporeAtLevel1", "CasinoSingapore", 1, true, 1, 0},
    {"MacaoLockedAtLevel1", "CasinoMacao", 1, false, 1, 0},
    {"VegasLockedAtLevel1", "CasinoVegas", 1, false, 1, 0},
    {"MacaoAtLevel2", "CasinoMacao", 2, true, 1, 1},
    {"VegasLockedAtLevel3", "CasinoVegas", 3, false, 1, 0},
    {"VegasAtLevel5PlaysTwoClicks", "CasinoVegas", 5, true, 2, 2},
};
INSTANTIATE_TEST_SUITE_P(Lobby, EntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, NewTablesShowTheirBadgesAndAreHighlightedUntilEntered) {
  Returning(5, 1000);
  // A notice is 1 while its table is new and becomes 2 on entry; one never raised stays 0.
  h.prefs().SetInt(keys::kIsLevel2, 1);
  h.prefs().SetInt(keys::kIsLevel5, 1);
  h.prefs().SetInt(keys::kStage, 0);
  OpenMenu();
  EXPECT_TRUE(h.is_active("New2"));
  EXPECT_TRUE(h.is_active("New3"));
  EXPECT_TRUE(h.is_active("stageLine2")) << "Vegas wins when both are new";
  EXPECT_FALSE(h.is_active("stageLine0"));
  EXPECT_EQ(CarouselIndex(), 0) << "the carousel still opens on the stored stage";
  Play();

  ASSERT_TRUE(h.click("CasinoMacao"));
  EXPECT_EQ(Stored(keys::kIsLevel2), 2);
  EXPECT_EQ(Stored(keys::kIsLevel5), 1);
  EXPECT_FALSE(h.is_active("New2"));
  EXPECT_TRUE(h.is_active("New3"));
  // The event carries the notice's value after the click: 2 here, but 0 for a notice never raised.
  const auto& events = h.services().analytics().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "stage");
  EXPECT_EQ(events.back().parameter, "macao");
  EXPECT_EQ(events.back().value, 2);
}

TEST_F(MenuTest, ANoticeNeverRaisedStaysZeroWhenTheTableIsEntered) {
  Returning(5, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("CasinoVegas"));
  EXPECT_EQ(Stored(keys::kIsLevel5), 0);
  EXPECT_EQ(h.services().analytics().events().back().value, 0);
}

TEST_F(MenuTest, TheCarouselOpensOnTheStoredStageAndStepsWithItsArrows) {
  Returning(5, 1000);
  h.prefs().SetInt(keys::kStage, 1);
  OpenMenu();
  EXPECT_EQ(CarouselIndex(), 1);
  EXPECT_TRUE(h.is_active("DotLit1"));
  EXPECT_FALSE(h.is_active("DotLit0"));
  Play();
  ASSERT_TRUE(h.click("StageNext"));
  h.advance(0.5);
  EXPECT_EQ(CarouselIndex(), 2);
  EXPECT_TRUE(h.is_active("DotLit2"));
  ASSERT_TRUE(h.click("StageNext"));
  EXPECT_EQ(CarouselIndex(), 2) << "no table past Vegas";
  ASSERT_TRUE(h.click("StagePrevious"));
  EXPECT_EQ(CarouselIndex(), 1);
}

TEST_F(MenuTest, TheLobbysVideoPaysSevenHundredStoresThemAndCountsTheLabelUp) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  h.step(4);
  ASSERT_TRUE(h.click("ShowRewardVideo"));
  WatchVideo();
  EXPECT_EQ(lobby().getMoney, 1700);
  EXPECT_EQ(Stored(keys::kMoney), 1700);
  EXPECT_FALSE(h.prefs().has_unsaved_changes()) << "the reward is flushed";
  EXPECT_TRUE(h.is_active("particle"));
  EXPECT_EQ(h.text("balanceText"), "1,000") << "the count-up waits a second";
  // WatchVideo returns about 0.1 s after the reward, so 2.1 s more covers the one-second wait and
  // the count from 1,000 to 1,700.
  h.advance(2.1);
  EXPECT_EQ(h.text("balanceText"), "1,700");
  h.advance(5.0);
  EXPECT_FALSE(h.is_active("particle"));
}

// Near the top of the chip range a payment stops at the largest balance instead of wrapping
// round to a negative one.
TEST_F(MenuTest, EveryLobbyPaymentSaturates) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Leaves room for ten chips: the first payment reaches the limit and the next two start from it.
  Returning(1, kMax - 10);
  OpenMenu();
  Play();
  lobby().AdsRewards0();
  EXPECT_EQ(Stored(keys::kMoney), kMax);
  ASSERT_TRUE(h.click("FreeChipsClaim"));
  EXPECT_EQ(lobby().getMoney, kMax);
  lobby().ADS();
  EXPECT_EQ(lobby().getMoney, kMax);
}

// A claim changes only the lobby's copy; closing the window must not lose it.
TEST_F(MenuTest, QuittingInTheLobbyStoresItsBalance) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("FreeChipsClaim"));
  EXPECT_EQ(Stored(keys::kMoney), 1000);
  h.quit();
  EXPECT_EQ(Stored(keys::kMoney), 1050);
}

TEST_F(MenuTest, QuittingWithTheBoxRoomOpenKeepsTheRoomsBalance) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("BoxUIOpen"));
  // The lobby still holds 1000, so a quit that stored its copy would wipe out these 1600.
  h.prefs().SetInt(keys::kMoney, 1600);  // prizes the room stored
  h.quit();
  EXPECT_EQ(Stored(keys::kMoney), 1600);
}

// The box room stores its prizes under "money"; the lobby shown again must not write its older
// copy over them on its next hand-over.
TEST_F(MenuTest, ClosingTheBoxRoomReloadsTheBalanceTheRoomStored) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("BoxUIOpen"));
  EXPECT_TRUE(h.is_active("canvasbox"));
  h.prefs().SetInt(keys::kMoney, 1900);
  ASSERT_TRUE(h.click("CloseBoxUI"));
  EXPECT_TRUE(h.is_active("canvaslobby"));
  EXPECT_EQ(lobby().getMoney, 1900);
  EXPECT_EQ(h.text("balanceText"), "1,900");
  // Entering a table writes getMoney to the store, so a stale 1000 would replace the 1900 here.
  ASSERT_TRUE(h.click("CasinoSingapore"));
  EXPECT_EQ(Stored(keys::kMoney), 1900);
}

TEST_F(MenuTest, SpaceWipesTheStoreOnlyWithDev) {
  Returning(3, 2000);
  OpenMenu();
  Play();
  h.press_key(engine::Key::kSpace);
  h.step();
  EXPECT_EQ(Stored(keys::kLevel), 3);

  h.set_developer_mode(true);
  h.press_key(engine::Key::kSpace);
  h.step();
  // Asks for the key itself, since a wiped level must be absent rather than merely zero.
  EXPECT_FALSE(h.prefs().HasKey(keys::kLevel));
  EXPECT_EQ(lobby().getMoney, 1000) << "the lobby's copy is reset too";
}

TEST_F(MenuTest, OnlyOneDontDestroyRootSurvivesRepeatedVisits) {
  // Each visit can bring another root beside the one kept across loads; if duplicates stayed,
  // three visits would leave three.
  OpenMenu();
  OpenMenu();
  OpenMenu();
  int roots = 0;
  for (const auto& root : h.engine().roots())
    roots += root->name() == "DontDestroy" ? 1 : 0;
  EXPECT_EQ(roots, 1);
}

}  // namespace
}  // namespace velmora::menu_test
