/*
 * Checks how JsonParsing moves the player's record between the preferences, PlayerData.json and
 * the cloud, and how it hands a shoe to the table. Save builds the file from the preferences; Load
 * takes back the balance and, when a table is present, gives Game the stored shoe for its stage or
 * a built-in one. Most tests store a marker balance first, so that a changed or untouched value
 * shows whether a record was applied. Cloud calls answer on later frames, so those tests step the
 * harness before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "playerdata/JsonParsing.hpp"
#include "services/GameServicesBinder.hpp"
#include "shared/pref_keys.hpp"
#include "shared/shoe.hpp"
#include "table/Game.hpp"

namespace velmora {
namespace {

// What Save writes while no preference is set: a balance of 250, level and xp at 1, counters at 0.
// Its empty shoe lists also make it a ready input for the built-in shoe.
constexpr const char* kEmptySave =
    "{\"myMoney\":250,\"mission\":6,\"level\":1,\"xp\":1,\"carddecks0\":[],\"carddecks1\":[],"
    "\"carddecks2\":[],\"PlayCount\":0,\"WinCount\":0,\"BlackjackCount\":0}";

class JsonParsingTest : public ::testing::Test {
 protected:
  engine::testing::Harness h{{.developer_mode = true}};

  // The table at `stage` with the player file's component (a developer screen).
  JsonParsing& AtTable(int stage) {
    // Stored before the scene loads, so the table comes up at this stage.
    h.prefs().SetInt(keys::kStage, stage);
    // EXPECT, not ASSERT: a fatal assertion can only be used in a function returning void.
    EXPECT_TRUE(h.load_scene("GameTest"));
    h.step();
    return *JsonParsing::Instance;
  }
  // The component on its own, with no table.
  JsonParsing& Alone() {
    return *h.engine().CreateObject("JsonParsing")->AddComponent<JsonParsing>();
  }
  void WriteFile(const std::string& text) {
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine::services::WriteFileAtomically(h.data_dir() / "PlayerData.json", text));
  }
  std::optional<std::string> File() {
    return engine::services::ReadWholeFile(h.data_dir() / "PlayerData.json");
  }
  bool Logged(const std::string& text) { return h.log_text().find(text) != std::string::npos; }
};

TEST_F(JsonParsingTest, SaveWritesTheRecordInItsExactForm) {
  JsonParsing& file = Alone();
  file.Save();
  // Compared as a whole string, so field order and spacing count too; a missing file gives an
  // empty optional, which equals no text.
  EXPECT_EQ(File(), kEmptySave);

  h.prefs().SetInt(keys::kMoney, 4200);
  h.prefs().SetInt(keys::kLevel, 3);
  h.prefs().SetInt(keys::kXp, 150);
  h.prefs().SetInt(keys::kPlayCount, 12);
  h.prefs().SetInt(keys::kWinCount, 5);
  h.prefs().SetInt(keys::kBlackjackCount, 1);
  file.Save();
  EXPECT_EQ(File(),
            "{\"myMoney\":4200,\"mission\":6,\"level\":3,\"xp\":150,\"carddecks0\":[],"
            "\"carddecks1\":[],\"carddecks2\":[],\"PlayCount\":12,\"WinCount\":5,"
            "\"BlackjackCount\":1}");
}

TEST_F(JsonParsingTest, LoadAfterSaveRestoresTheBalanceAndHandsTheTableTheBuiltInShoe) {
  JsonParsing& file = AtTable(1);
  h.prefs().SetInt(keys::kMoney, 4200);
  file.Save();
  // Overwritten so that the 4200 checked below can only have come from the file.
  h.prefs().SetInt(keys::kMoney, 10);
  file.Load();
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 4200);
  const std::vector<std::string>& shoe = Game::Instance->CardDeck;
  // Six decks: 6 x 52 = 312, from the first club to the last spade.
  ASSERT_EQ(shoe.size(), 312u);
  EXPECT_EQ(shoe[0], "bC-1");
  EXPECT_EQ(shoe[1], "bC-2");
  EXPECT_EQ(shoe[310], "bS-Q");
  EXPECT_EQ(shoe[311], "bS-K");
  // The built-in shoe goes to the table only; the component's own list stays empty.
  EXPECT_TRUE(file.carddeck.empty());
  EXPECT_TRUE(Logged("4200myMoney"));
  EXPECT_TRUE(Logged("6mission"));
}

TEST_F(JsonParsingTest, TheVegasBuiltInShoeIsFourDecksAndTheClubsOfAFifth) {
  JsonParsing& file = AtTable(2);
  WriteFile(kEmptySave);
  file.Load();
  const std::vector<std::string>& shoe = Game::Instance->CardDeck;
  // 4 x 52 + 13 = 221, so the last 13 cards must match the first 13 of a single deck.
  ASSERT_EQ(shoe.size(), 221u);
  const std::vector<std::string> clubs(shoe.end() - 13, shoe.end());
  const std::vector<std::string> deck = FullShoe(1);
  EXPECT_EQ(clubs, std::vector<std::string>(deck.begin(), deck.begin() + 13));
  EXPECT_EQ(clubs.front(), "bC-1");
  EXPECT_EQ(clubs.back(), "bC-K");
}

TEST_F(JsonParsingTest, AStoredShoeIsHandedOverAsItIs) {
  JsonParsing& file = AtTable(0);
  // Stage 0 reads "carddecks0"; the fields left out do not stop the record from loading.
  WriteFile("{\"myMoney\":300,\"carddecks0\":[\"rH-1\",\"bS-K\"]}");
  file.Load();
  EXPECT_EQ(Game::Instance->CardDeck, (std::vector<std::string>{"rH-1", "bS-K"}));
  EXPECT_EQ(file.carddeck, (std::vector<std::string>{"rH-1", "bS-K"}));
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 300);
}

TEST_F(JsonParsingTest, AShoeWithAnythingButCardIdsCountsAsEmpty) {
  JsonParsing& file = AtTable(0);
  WriteFile("{\"myMoney\":300,\"carddecks0\":[\"rH-1\",\"../../etc/passwd\"]}");
  file.Load();
  // One bad entry discards the whole list, the valid "rH-1" included, and the 312 built-in cards
  // take its place.
  EXPECT_EQ(Game::Instance->CardDeck.size(), 312u);
  EXPECT_TRUE(file.carddeck.empty());
  EXPECT_TRUE(Logged("carddecks0 holds something other than card ids"));
}

TEST_F(JsonParsingTest, ARecordWithoutAUsableBalanceLeavesTheBalanceAlone) {
  JsonParsing& file = AtTable(0);
  // In turn: no balance, a negative one, one of the wrong type, and one beyond the 32-bit limit of
  // 2147483647.
  for (const char* text :
       {"{}", "{\"myMoney\":-5}", "{\"myMoney\":\"lots\"}", "{\"myMoney\":99999999999}"}) {
    SCOPED_TRACE(text);
    h.prefs().SetInt(keys::kMoney, 777);
    WriteFile(text);
    file.Load();
    EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 777);
  }
  EXPECT_TRUE(Logged("has no usable \"myMoney\""));
}

TEST_F(JsonParsingTest, AMissingOrUnreadableFileChangesNothing) {
  JsonParsing& file = AtTable(0);
  h.prefs().SetInt(keys::kMoney, 777);
  // A copy, not a reference, so a shoe changed by Load would show in the last comparison.
  const std::vector<std::string> shoe = Game::Instance->CardDeck;
  // Must come before WriteFile: this call covers the missing file, the next one a file whose text
  // is not JSON.
  file.Load();
  EXPECT_TRUE(Logged("The player file cannot be read"));
  WriteFile("Assets/Resources/PlayerData.json");
  file.Load();
  EXPECT_TRUE(Logged("holds no player record"));
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 777);
  EXPECT_EQ(Game::Instance->CardDeck, shoe);
}

TEST_F(JsonParsingTest, WithoutATableOnlyTheBalanceIsTaken) {
  JsonParsing& file = Alone();
  WriteFile("{\"myMoney\":123,\"carddecks0\":[\"rH-1\"]}");
  file.Load();
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 123);
  // The record does hold a card, but with no table to receive it the shoe is left unread.
  EXPECT_TRUE(file.carddeck.empty());
}

class CloudTest : public JsonParsingTest {
 protected:
  // Logs in and steps a frame first, so the cloud calls in the tests run with a signed-in player.
  void SetUp() override {
    GameServicesBinder::Inst().Login();
    h.step();
  }
  void CloudHolds(const std::string& text) {
    GameServicesBinder::Inst().SaveCloud(keys::kCloudPlayerData, text);
    // Lets the upload finish before a test asks for the text back.
    h.step(2);
  }
};

TEST_F(CloudTest, TheCloudCopyBringsBackOnlyTheBalance) {
  JsonParsing& file = Alone();
  h.prefs().SetInt(keys::kLevel, 4);
  CloudHolds("{\"myMoney\":900,\"level\":9}");
  file.loadCloud();
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney, 0), 0);  // not inside the call
  h.step(2);
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 900);
  // The cloud record says level 9, yet the local level stays.
  EXPECT_EQ(h.prefs().GetInt(keys::kLevel), 4);
}

TEST_F(CloudTest, TheFileGoesUpAndComesBack) {
  JsonParsing& file = Alone();
  h.prefs().SetInt(keys::kMoney, 2500);
  file.Save();
  file.saveCloud();
  h.step(2);
  h.prefs().SetInt(keys::kMoney, 1);
  file.loadCloud();
  h.step(2);
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 2500);
}

TEST_F(CloudTest, CloudTextThatIsNoRecordOrHasNoBalanceStoresNothing) {
  JsonParsing& file = Alone();
  for (const char* text : {"Assets/Resources/PlayerData.json", "{}", "{\"myMoney\":-1}"}) {
    SCOPED_TRACE(text);
    // Set again for each text, so one that did change the balance could not hide behind another.
    h.prefs().SetInt(keys::kMoney, 777);
    CloudHolds(text);
    file.loadCloud();
    h.step(2);
    EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 777);
  }
}

TEST_F(CloudTest, ACloudAnswerAfterItsSceneUnloadedIsDropped) {
  AtTable(0);
  CloudHolds("{\"myMoney\":900}");
  h.prefs().SetInt(keys::kMoney, 777);
  JsonParsing::Instance->loadCloud();
  // Reloading the scene replaces the component that asked while its answer is still due; the 900
  // must then not reach the preferences.
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step(2);
  EXPECT_EQ(h.prefs().GetInt(keys::kMoney), 777);
}

TEST_F(JsonParsingTest, TheTablesDeveloperButtonsRunTheFileOperations) {
  AtTable(0);
  ASSERT_TRUE(h.click("Canvas/PlayerFilePanel/SaveFile"));
  ASSERT_TRUE(File().has_value());
  EXPECT_NE(File()->find("\"mission\":6"), std::string::npos);
  h.prefs().SetInt(keys::kMoney, 5);
  ASSERT_TRUE(h.click("Canvas/PlayerFilePanel/LoadFile"));
  // The file was saved before the balance became 5, so loading it must bring back the earlier
  // amount.
  EXPECT_NE(h.prefs().GetInt(keys::kMoney), 5);
}

}  // namespace
}  // namespace velmora
