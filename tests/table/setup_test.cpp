// The table's set-up for the stored stage, its shoe and count, bad stored data, and what
// survives a restart.
#include "table_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/image.hpp"
#include "shared/format.hpp"

namespace velmora::table_test {
namespace {

// Stored preferences and shoes are written through the harness, the scene "GameTest" is loaded and
// stepped once, and then the game's fields, the label texts, the sprite names and the log are
// compared with what the stored data should give. Storing has to come before the load, because the
// set-up under test reads the stored values. The fixture's tests share its harness h, while the
// corrupt database and restart tests build their own on a folder they prepare first. The
// table-driven suites run one test body over rows of stages or shoes.
std::string SpriteName(const std::shared_ptr<engine::Sprite>& sprite) {
  return sprite ? sprite->name() : "(none)";
}

// Keeps two failures apart: "(no image)" means the object or its Image component is missing,
// "(none)" means the image is there but holds no sprite.
std::string ImageOf(engine::testing::Harness& h, const std::string& path) {
  engine::GameObject* object = h.find(path);
  auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
  return image ? SpriteName(image->sprite()) : "(no image)";
}

// Nothing is stored here, so each value is a default: stage 0, four decks of 52 (208 cards), a
// count of 0 and a balance of 250.
TEST_F(TableTest, FirstLaunchOpensSingaporeWithAFullShoe) {
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().stage, 0);
  EXPECT_EQ(game().CardDeck, FullShoe(4));
  EXPECT_EQ(h.text("carddeckCountText"), "208/208");
  EXPECT_EQ(game().cardcountingTempscore, 0);
  EXPECT_EQ(h.text("CardCountingText"), "0");
  EXPECT_EQ(game().myMoney, 250);
  EXPECT_EQ(h.text("myMoneyText"), "250");
  EXPECT_FALSE(game().ServicesLogin);
  EXPECT_EQ(game().status, Status::Bet);
  EXPECT_FALSE(game().isshuffling);
  // Betting opens 0.3 s after the set-up.
  EXPECT_FALSE(h.is_active("BetPanel"));
  h.advance(0.3);
  EXPECT_TRUE(h.is_active("BetPanel"));
  EXPECT_FALSE(h.is_active("ActionPanel"));
}

// One row per stage. The chips and chip_images lists run in parallel and need five entries each,
// since the test indexes chip_images from 0 to 4. In each row the largest chip equals max_bet.
struct StageCase {
  int stage;
  int32_t max_bet;
  std::vector<int32_t> chips;
  std::vector<std::string> chip_images;
  std::string background;
  std::string portrait;
  std::string counter;
  bool surrender;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// StageCase. Without it a failing case is printed as raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) {
  *os << "stage " << c.stage;
}

class Stages : public TableTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(Stages, SetUpFollowsTheStageTable) {
  const StageCase& c = GetParam();
  h.prefs().SetInt(keys::kStage, c.stage);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().stage, c.stage);
  EXPECT_EQ(game().maxBet, c.max_bet);
  EXPECT_EQ(game().chip, c.chips);
  for (int i = 0; i < 5; ++i) {
    // The sprite the game holds and the one shown on the chip object are checked separately, so a
    // right list wired to the wrong object still fails.
    EXPECT_EQ(SpriteName(game().chips[size_t(i)]), c.chip_images[size_t(i)]);
    EXPECT_EQ(ImageOf(h, "chip" + std::to_string(i)), c.chip_images[size_t(i)]);
  }
  EXPECT_EQ(SpriteName(game().BG->sprite()), c.background);
  EXPECT_EQ(ImageOf(h, "StartinfoUI"), c.portrait);
  EXPECT_EQ(h.text("carddeckCountText"), c.counter);
  EXPECT_EQ(game().isSurrender, c.surrender);
}

// The counters follow from the decks: 4 x 52 = 208 at stage 0 and 6 x 52 = 312 at stages 1 and 2.
// Sprite names are compared exactly, including case: "chip_macao_1K" but "chip_vegas_1k".
INSTANTIATE_TEST_SUITE_P(
    Table, Stages,
    ::testing::Values(StageCase{0,
                                500,
                                {10, 50, 100, 250, 500},
                                {"chip_sin_10", "chip_sin_50", "chip_sin_100", "chip_sin_250",
                                 "chip_sin_500"},
                                "bg_table_singapore",
                                "dealer",
                                "208/208",
                                false},
                      StageCase{1,
                                5000,
                                {100, 500, 1000, 2500, 5000},
                                {"chip_macao_100", "chip_macao_500", "chip_macao_1K",
                                 "chip_macao_2.5K", "chip_macao_5K"},
                                "bg_table_macao",
                                "dealer_lynn",
                                "312/312",
                                false},
                      StageCase{2,
                                50000,
                                {1000, 5000, 10000, 25000, 50000},
                                {"chip_vegas_1k", "chip_vegas_5k", "chip_vegas_10k",
                                 "chip_vegas_25k", "chip_vegas_50k"},
                                "bg_table_vegas",
                                "dealer_amber",
                                "312/312",
                                true}));

struct StoredShoeCase {
  int stage;
  // How many ids are kept from an eight-deck shoe of 416. A larger size would make resize append
  // blank ids, which are not cards.
  size_t size;
  // Does not follow from the size alone: 209 at stage 0 and 313 at stage 2 expect true, one card
  // over the full shoe, while 400 at stage 1 expects false. A short shoe, such as 20 of 208,
  // expects false at set-up too.
  bool reshuffle_due;
  std::string counter;
};

void PrintTo(const StoredShoeCase& c, std::ostream* os) {
  *os << "stage " << c.stage << ", " << c.size << " ids";
}

class StoredShoes : public TableTest, public ::testing::WithParamInterface<StoredShoeCase> {};

TEST_P(StoredShoes, AreLoadedAsStored) {
  const StoredShoeCase& c = GetParam();
  std::vector<std::string> shoe = FullShoe(8);
  shoe.resize(c.size);
  h.save_package().Save(keys::ShoeKey(c.stage), shoe);
  h.prefs().SetInt(keys::kStage, c.stage);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  // Compares ids and order, so an oversized shoe must be neither trimmed nor refilled.
  EXPECT_EQ(game().CardDeck, shoe);
  EXPECT_EQ(game().isshuffling, c.reshuffle_due);
  EXPECT_EQ(h.text("carddeckCountText"), c.counter);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredShoes,
                         ::testing::Values(StoredShoeCase{1, 150, false, "150/312"},
                                           StoredShoeCase{0, 209, true, "209/208"},
                                           StoredShoeCase{0, 208, false, "208/208"},
                                           StoredShoeCase{1, 400, false, "400/312"},
                                           StoredShoeCase{2, 313, true, "313/312"},
                                           StoredShoeCase{0, 20, false, "20/208"}));

// --- bad stored data: defaults and the full shoe, with a log line

struct BadShoeCase {
  // Also becomes the test's name suffix through the lambda below, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  std::vector<std::string> stored;
  const char* logged;
};

void PrintTo(const BadShoeCase& c, std::ostream* os) {
  *os << c.name;
}

class BadShoes : public TableTest, public ::testing::WithParamInterface<BadShoeCase> {};

// One bad id discards the whole shoe: in "StrayId" the valid ids on either side of "xX-9" are not
// kept. "LowerCase" shows that ids are matched with their case.
TEST_P(BadShoes, AreReplacedByTheFullShoe) {
  h.save_package().Save(keys::ShoeKey(0), GetParam().stored);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().CardDeck, FullShoe(4));
  EXPECT_EQ(h.text("carddeckCountText"), "208/208");
  EXPECT_NE(h.log_text().find(GetParam().logged), std::string::npos) << h.log_text();
}

INSTANTIATE_TEST_SUITE_P(Table, BadShoes,
                         ::testing::Values(BadShoeCase{"Empty", {}, "empty"},
                                           BadShoeCase{
                                               "StrayId", {"bC-1", "xX-9", "rH-2"}, "not a card"},
                                           BadShoeCase{"LowerCase", {"bc-1"}, "not a card"},
                                           BadShoeCase{"Blank", {""}, "not a card"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, ShoeStoredAsAnotherTypeReadsAsTheFullShoe) {
  h.save_package().Save(keys::ShoeKey(0), true);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().CardDeck, FullShoe(4));
  EXPECT_NE(h.log_text().find("carddeck0"), std::string::npos);
}

// The stage is stored as 1.0f, which equals a valid stage, yet it is not converted and stage 0 is
// used. That is also why the count key of stage 0 is the one given a wrong type here.
TEST_F(TableTest, WrongTypedKeysReadAsTheirDefaults) {
  h.prefs().SetString(keys::kMoney, "lots");
  h.prefs().SetFloat(keys::kStage, 1.0f);
  h.prefs().SetString(keys::kCardCountingValue0, "x");
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().myMoney, 250);
  EXPECT_EQ(game().stage, 0);
  EXPECT_EQ(game().cardcountingTempscore, 0);
  EXPECT_NE(h.log_text().find("\"money\" is not an int"), std::string::npos);
  EXPECT_NE(h.log_text().find("\"STAGE\" is not an int"), std::string::npos);
}

// An unknown stage falls back to 0, not to the nearest known stage, and the game's own stage field
// is corrected along with the limits and the shoe.
TEST_F(TableTest, StageOutsideTheTablePlaysAsSingapore) {
  h.prefs().SetInt(keys::kStage, 7);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  EXPECT_EQ(game().stage, 0);
  EXPECT_EQ(game().maxBet, 500);
  EXPECT_EQ(h.text("carddeckCountText"), "208/208");
  EXPECT_NE(h.log_text().find("Stored stage 7"), std::string::npos);
}

// A plain TEST, because the damaged file has to be in the folder before a harness opens it.
TEST(TableStore, CorruptDatabaseOpensWithDefaults) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("velmora-table-corrupt-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // The inner block closes the stream, so the bytes are on file before the harness starts.
    std::ofstream garbage(folder / "velmora.db", std::ios::binary);
    garbage << "this is not a database, not even close" << std::string(4096, '\x7f');
  }
  {
    engine::testing::HarnessOptions options;
    options.data_dir = folder;
    // Lives in its own block so that it is destroyed before its folder is removed.
    engine::testing::Harness h(options);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    EXPECT_EQ(Game::Instance->myMoney, 250);
    EXPECT_EQ(Game::Instance->CardDeck, FullShoe(4));
  }
  std::filesystem::remove_all(folder);
}

TEST_F(TableTest, GameServicesFlagFollowsTheStoredSignIn) {
  // Only the first element names std::pair, which fixes the type for the other braces. The 7 shows
  // that a nonzero value other than 1 also counts as signed in.
  for (const auto& [stored, expected] : {std::pair{0, false}, {1, true}, {7, true}}) {
    h.prefs().SetInt(keys::kGpgsLogin, stored);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    EXPECT_EQ(game().ServicesLogin, expected) << stored;
  }
}

// --- the running and the true count

TEST_F(TableTest, TrueCountIsShownAtSetUp) {
  struct Case {
    int running;
    size_t cards;
    std::string shown;
  };
  // The running count is divided by the whole decks left and shown to one decimal. 3 with 104
  // cards is 3 / 2 = 1.5, and -1 with 208 is -0.25, shown as -0.3. 103 cards hold one whole deck,
  // so 5 stays 5.
  for (const Case& c : {Case{3, 104, "1.5"}, Case{-1, 208, "-0.3"}, Case{5, 103, "5"},
                        Case{-5, 104, "-2.5"}, Case{7, 156, "2.3"},
                        // Less than one whole deck left: divided by one deck, not by zero.
                        Case{7, 30, "7"}, Case{-2, 1, "-2"}}) {
    std::vector<std::string> shoe = FullShoe(4);
    shoe.resize(c.cards);
    // Shoe and running count are stored per stage, so both keys here must belong to the stage set
    // below, or the set-up would read other values.
    h.save_package().Save(keys::ShoeKey(1), shoe);
    h.prefs().SetInt(keys::kStage, 1);
    h.prefs().SetInt(keys::kCardCountingValue1, c.running);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    EXPECT_EQ(h.text("CardCountingText"), c.shown) << c.running << "/" << c.cards;
  }
}

TEST_F(TableTest, RunningCountTakesEveryCardSeenInTheHand) {
  // Player 5 and K, dealer 6 and 9, then a 2: +1 -1 +1 0 +1.
  Shoe(0, {"rH-5", "rD-6", "bS-K", "bC-9", "rH-2"});
  // The hand starts from a stored 4, and its five tags add 2, giving the 6 expected below.
  h.prefs().SetInt(keys::kCardCountingValue0, 4);
  Open();
  Chip(2);
  Deal();
  // The player stands on 15. The dealer's 6 and 9 also make 15, which forces the draw of the 2,
  // the fifth card counted.
  PlayHand(h, {"Stay"});
  EXPECT_EQ(game().cardcountingTempscore, 6);
  // Stored with the shoe after the hand.
  EXPECT_EQ(Stored(keys::kCardCountingValue0), 6);
  // The true count changes at the start of the next hand: 6 / (104 / 52 = 2 decks).
  EXPECT_EQ(h.text("CardCountingText"), "2");  // still the set-up's 4 / 2 decks
  ASSERT_TRUE(Until([&] { return h.text("CardCountingText") == "3"; }, 3.0));
}

// --- across a restart

TEST(TableRestart, BalanceStatisticsAndShoeComeBack) {
  const auto folder = std::filesystem::temp_directory_path() / "velmora-table-restart";
  // A failed ASSERT returns before the removal at the end and leaves the folder behind. Old data
  // would then add to PlayCount, WinCount and the running count, which are expected to come from
  // one hand.
  std::filesystem::remove_all(folder);
  // Declared outside both blocks to carry the first run's shoe to the second run's comparison.
  std::vector<std::string> shoe_after;
  engine::testing::HarnessOptions options;
  options.data_dir = folder;
  {
    engine::testing::Harness h(options);
    // The player gets 10 and 8 for 18. The dealer gets 6 and 10 for 16, has to draw, and the 9
    // makes 25.
    std::vector<std::string> shoe = {"bC-10", "rH-6", "bS-8", "rD-10", "bC-9"};
    for (const std::string& id : FullShoe(2))
      shoe.push_back(id);
    h.save_package().Save(keys::ShoeKey(0), shoe);
    h.prefs().SetInt(keys::kMoney, 1000);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    Game::Instance->DeckRamdom = 1;
    ASSERT_TRUE(h.run_until([&] { return h.is_active("chip2"); }));
    // This is the 100 chip of stage 0, so the win takes the balance from 1000 to 1100.
    ASSERT_TRUE(h.click("chip2"));
    h.advance(0.6);
    ASSERT_TRUE(h.click("Deal"));
    PlayHand(h, {"Stay"});  // dealer bust: +100
    ASSERT_EQ(Game::Instance->myMoney, 1100);
    shoe_after = Game::Instance->CardDeck;
    ASSERT_EQ(shoe_after.size(), shoe.size() - 5);
    // No orderly exit: whatever the hand's save step flushed is what the next run finds.
  }
  {
    // The first harness is gone by now, so this one can only know what reached the folder.
    engine::testing::Harness h(options);
    ASSERT_TRUE(h.load_scene("GameTest"));
    h.step();
    EXPECT_EQ(Game::Instance->myMoney, 1100);
    EXPECT_EQ(Game::Instance->PlayCount, 1);
    EXPECT_EQ(Game::Instance->WinCount, 1);
    EXPECT_EQ(Game::Instance->CardDeck, shoe_after);
    // The tags are -1, +1, 0, -1 and 0, which sum to -1.
    EXPECT_EQ(Game::Instance->cardcountingTempscore, -1);  // 10, 6, 8, 10 and 9, with its shoe
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora::table_test
