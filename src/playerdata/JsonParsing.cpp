/*
 * Carries the player's progress between the preferences, the player file and the cloud. Save()
 * builds a record from the preferences and writes the file; Load() takes back only the balance
 * and, when a table exists, its shoe. saveCloud() sends the file's text, while loadCloud() takes
 * only a balance from the cloud and leaves the file alone.
 */
#include "playerdata/JsonParsing.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/store/json_record.hpp"
#include "platform/store/preference_store.hpp"
#include "playerdata/PlayerDataFile.hpp"
#include "services/GameServicesBinder.hpp"
#include "services/WhileAlive.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace velmora {

namespace {

// The value `Save` always writes for the mission.
constexpr int kSavedMission = 6;

}  // namespace

std::filesystem::path JsonParsing::FilePath() const {
  return player_file::PathIn(engine().application().data_folder());
}

// A failure is logged here, so callers simply stop on an empty result.
std::optional<std::string> JsonParsing::ReadFile() const {
  std::string error;
  std::optional<std::string> text = engine::services::ReadWholeFile(FilePath(), &error);
  if (!text)
    engine::Log::Error("The player file cannot be read (" + error + "); nothing changes");
  return text;
}

// Judges the raw text rather than the parsed record. An empty result makes StoreBalance() write
// nothing, so a record without a usable balance cannot overwrite the player's money.
std::optional<int32_t> JsonParsing::BalanceOf(const std::string& text) {
  std::optional<int32_t> balance = player_file::UsableBalance(text);
  if (!balance)
    engine::Log::Warning("The player record has no usable \"myMoney\"; \"money\" is left as it is");
  return balance;
}

void JsonParsing::StoreBalance(std::optional<int32_t> balance) const {
  if (balance)
    engine().prefs().SetInt(keys::kMoney, *balance);
}

void JsonParsing::Save() {
  const engine::PreferenceStore& prefs = engine().prefs();
  // Starts from a fresh PlayerData, not from the existing file: whatever is not set below is
  // written with its default. A preference never stored falls back to the value given, such as 250
  // for the money.
  PlayerData record;
  record.myMoney = prefs.GetInt(keys::kMoney, 250);
  record.mission = kSavedMission;
  record.level = prefs.GetInt(keys::kLevel, 1);
  record.xp = prefs.GetInt(keys::kXp, 1);
  record.PlayCount = prefs.GetInt(keys::kPlayCount, 0);
  record.WinCount = prefs.GetInt(keys::kWinCount, 0);
  record.BlackjackCount = prefs.GetInt(keys::kBlackjackCount, 0);
  const std::string text = engine::json::ToText(record);
  engine::Log::Info("PlayerData saved: " + text);
  std::string error;
  if (!player_file::Write(FilePath(), text, &error))
    engine::Log::Error("The player file was not written (" + error + "); the old one is kept");
}

void JsonParsing::Load() {
  const std::optional<std::string> text = ReadFile();
  if (!text)
    return;
  const std::optional<PlayerData> record = engine::json::FromText<PlayerData>(*text);
  if (!record) {
    engine::Log::Error("The player file holds no player record; nothing changes");
    return;
  }
  engine::Log::Info(std::to_string(record->myMoney) + "myMoney");
  engine::Log::Info(std::to_string(record->mission) + "mission");
  engine::Log::Info(std::to_string(record->level) + "level");
  engine::Log::Info(std::to_string(record->xp) + "xp");
  const std::optional<int32_t> balance = BalanceOf(*text);
  // Comes before the table check, so the balance is restored even when no table is open.
  StoreBalance(balance);
  if (!Game::Instance)
    return;
  HandShoeToTable(*record);
  // Uses the balance read before the handover, so money holds the file's value when Load()
  // returns, or is again left untouched if there was none.
  StoreBalance(balance);
  engine::Log::Info("PlayerData loaded: " + *text);
}

// Needs a live Game::Instance, which Load() checks first. When the record has no list for the
// stage, both carddeck and the table's shoe stay as they were.
void JsonParsing::HandShoeToTable(const PlayerData& record) {
  Game& game = *Game::Instance;
  const std::vector<std::string>* list = record.ShoeOf(game.stage);
  if (list == nullptr)
    return;
  engine::Log::Info("carddecks" + std::to_string(game.stage) + " " + std::to_string(list->size()));
  carddeck = *list;
  if (!player_file::HoldsOnlyCardIds(carddeck)) {
    engine::Log::Warning("carddecks" + std::to_string(game.stage) +
                         " holds something other than card ids; the built-in shoe is used");
    // Emptying the list is what selects the built-in shoe below; a list that was empty in the
    // record ends up there too.
    carddeck.clear();
  }
  engine::Log::Info("carddeck " + std::to_string(carddeck.size()));
  // Only the table gets the built-in shoe; carddeck itself stays empty then, so the sizes logged
  // before and after this line can differ.
  game.CardDeck = carddeck.empty() ? player_file::BuiltInShoe(game.stage) : carddeck;
  engine::Log::Info("CardDeck " + std::to_string(game.CardDeck.size()));
}

// Sends the file as it stands, unparsed, so preferences changed since the last Save() are not
// included. An unreadable file sends nothing.
void JsonParsing::saveCloud() {
  if (const std::optional<std::string> text = ReadFile())
    GameServicesBinder::Inst().SaveCloud(keys::kCloudPlayerData, *text);
}

void JsonParsing::loadCloud() {
  GameServicesBinder::Inst().LoadCloud(
      keys::kCloudPlayerData,
      WhileAlive(this, [](JsonParsing& self, bool, const std::optional<std::string>& text) {
        engine::Log::Info("PlayerData from the cloud: " + text.value_or(""));
        const std::optional<PlayerData> record =
            text ? engine::json::FromText<PlayerData>(*text) : std::nullopt;
        engine::Log::Info(std::string("Cloud record: ") + (record ? "PlayerData" : "none"));
        // A record exists only if text did, so the dereference holds. The record serves just as a
        // check, and the balance again comes from the text.
        if (record)
          self.StoreBalance(BalanceOf(*text));
      }));
}

}  // namespace velmora
