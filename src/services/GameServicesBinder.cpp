/*
 * Forwards game calls to the game-services plug-in of the engine that runs now, looking it up
 * afresh on each call. Calls that find no plug-in log a warning and end there, without running the
 * caller's callback. The cloud operations share one pattern: open the saved game by name, then act
 * on the metadata that the open returned. Results reach the caller through callbacks that mostly
 * reduce the plug-in's status codes to a bool.
 */
#include "services/GameServicesBinder.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {

namespace gs = engine::services;

namespace {

// The binder that Inst() hands out instead of the shared one; null means no replacement is active.
// Not owned: the Replacement that set it has to go before the binder does.
GameServicesBinder* replacement = nullptr;

// Data answered from a stale cache still counts as a success. The event loads use this, while
// LoadCustomLeaderboardArray accepts only kSuccess.
bool Succeeded(gs::ResponseStatus status) {
  return status == gs::ResponseStatus::kSuccess || status == gs::ResponseStatus::kSuccessWithStale;
}

// The recorded outcome of a sign-in attempt: 1, whatever the outcome.
void RecordSignInAttempt() {
  // The preferences belong to the running engine, so an answer that comes when none runs is not
  // recorded.
  engine::Engine* engine = engine::Engine::current();
  if (engine == nullptr)
    return;
  engine::PreferenceStore& prefs = engine->prefs();
  prefs.SetInt(keys::kGpgsLogin, 1);
  engine::Log::Info("로그인" + std::to_string(prefs.GetInt(keys::kGpgsLogin, 0)));
}

// Opens a saved game from the cache or the network; `on_opened` hears whether it opened.
void OpenSaved(gs::SavedGameClient& client, const std::string& fileName,
               gs::ConflictResolutionStrategy strategy,
               std::function<void(bool, const gs::SavedGameMetadata&)> on_opened) {
  // Save, load and delete all start here and differ only in the strategy for conflicting copies
  // and in what they do with the opened metadata.
  client.OpenWithAutomaticConflictResolution(
      fileName, gs::DataSource::kReadCacheOrNetwork, strategy,
      [on_opened](gs::SavedGameRequestStatus status, const gs::SavedGameMetadata& game) {
        // The metadata is passed on even after a failed open, so callers check the flag before
        // they use it.
        on_opened(status == gs::SavedGameRequestStatus::kSuccess, game);
      });
}

}  // namespace

GameServicesBinder& GameServicesBinder::Inst() {
  // Built on the first call and kept until the program ends; it is built even when a replacement
  // is what gets returned.
  static GameServicesBinder shared;
  return replacement != nullptr ? *replacement : shared;
}

// Remembers the binder that was active before, so replacements can nest: with A and then B in
// place, ending B brings A back, and ending A brings back the shared binder.
GameServicesBinder::Replacement::Replacement(GameServicesBinder& binder) : previous_(replacement) {
  replacement = &binder;
}

// Restoring is right only in reverse order of creation, which scoped objects give by themselves.
GameServicesBinder::Replacement::~Replacement() {
  replacement = previous_;
}

// Nothing is cached, so a change of engine or services takes effect on the next call. Callers must
// handle null, and code waiting for a callback should know that null means none comes.
gs::GameServices* GameServicesBinder::Plugin(std::string_view operation) {
  if (gs::PlatformServices* services = gs::PlatformServices::Current())
    return &services->game_services();
  engine::Log::Warning("Game services are not available; " + std::string(operation) +
                       " does nothing");
  return nullptr;
}

// Logs nothing itself; the one warning comes from Plugin, under the name of the public method that
// was called.
gs::SavedGameClient* GameServicesBinder::SavedGame(std::string_view operation) {
  gs::GameServices* plugin = Plugin(operation);
  return plugin ? &plugin->SavedGame() : nullptr;
}

gs::EventsClient* GameServicesBinder::Events(std::string_view operation) {
  gs::GameServices* plugin = Plugin(operation);
  return plugin ? &plugin->Events() : nullptr;
}

// Configures and activates the plug-in on each call, then asks for authentication; the answer
// arrives later through the callback.
void GameServicesBinder::Login(std::function<void(bool, const LocalUser&)> onLoginSuccess) {
  gs::GameServices* plugin = Plugin("Login");
  if (plugin == nullptr)
    return;
  // Saved games have to be enabled in the configuration before activation, as the cloud methods
  // depend on them.
  plugin->InitializeInstance({.saved_games_enabled = true});
  plugin->set_debug_log_enabled(true);
  plugin->Activate();
  plugin->Authenticate(
      gs::SignInInteractivity::kCanPromptAlways, [plugin, onLoginSuccess](gs::SignInStatus status) {
        // The caller hears the outcome before the attempt is recorded, so a callback that reads
        // the login preference still sees its earlier value.
        if (onLoginSuccess)
          onLoginSuccess(status == gs::SignInStatus::kSuccess, plugin->local_user());
        RecordSignInAttempt();
      });
}

// Works in two asynchronous steps, open and then commit. The text is captured by value because the
// caller's string may be gone by the time the open answers.
void GameServicesBinder::SaveCloud(const std::string& fileName, const std::string& saveData,
                                   std::function<void(bool)> onCloudSaved) {
  gs::SavedGameClient* client = SavedGame("SaveCloud");
  if (client == nullptr)
    return;
  OpenSaved(
      *client, fileName, gs::ConflictResolutionStrategy::kUseLastKnownGood,
      [client, saveData, onCloudSaved](bool opened, const gs::SavedGameMetadata& game) {
        // Without an opened game there is no metadata to commit against, so onCloudSaved hears
        // only the outcome of a commit.
        if (!opened)
          return;
        // The text is stored as its raw bytes with no terminator or header, so "ab" becomes the
        // two bytes 97 and 98. LoadCloud relies on this to rebuild it.
        client->CommitUpdate(
            game, gs::SavedGameMetadataUpdate{},
            std::vector<uint8_t>(saveData.begin(), saveData.end()),
            [onCloudSaved](gs::SavedGameRequestStatus committed, const gs::SavedGameMetadata&) {
              if (onCloudSaved)
                onCloudSaved(committed == gs::SavedGameRequestStatus::kSuccess);
            });
      });
}

// Opens with the same conflict strategy as SaveCloud, then reads the bytes back.
void GameServicesBinder::LoadCloud(
    const std::string& fileName,
    std::function<void(bool, const std::optional<std::string>&)> onCloudLoaded) {
  gs::SavedGameClient* client = SavedGame("LoadCloud");
  if (client == nullptr)
    return;
  OpenSaved(*client, fileName, gs::ConflictResolutionStrategy::kUseLastKnownGood,
            [client, onCloudLoaded](bool opened, const gs::SavedGameMetadata& game) {
              if (!opened)
                return;
              client->ReadBinaryData(game, [onCloudLoaded](gs::SavedGameRequestStatus read,
                                                           const std::vector<uint8_t>& data) {
                if (!onCloudLoaded)
                  return;
                // An empty saved game gives true with an empty string, which differs from the
                // missing text of a failed read.
                if (read == gs::SavedGameRequestStatus::kSuccess)
                  onCloudLoaded(true, std::string(data.begin(), data.end()));
                else
                  onCloudLoaded(false, std::nullopt);
              });
            });
}

void GameServicesBinder::ShowAllLeaderboardUI() {
  if (gs::GameServices* plugin = Plugin("ShowAllLeaderboardUI"))
    plugin->ShowLeaderboardUI();
}

// The plug-in takes the score first and the id second, the reverse of this method. The callback is
// handed over as it is, even when empty.
void GameServicesBinder::ReportLeaderboard(const std::string& leaderboardId, int64_t score,
                                           std::function<void(bool)> onReported) {
  if (gs::GameServices* plugin = Plugin("ReportLeaderboard"))
    plugin->ReportScore(score, leaderboardId, std::move(onReported));
}

// Leaves the recorded sign-in attempt in the preferences as it was.
void GameServicesBinder::Logout() {
  if (gs::GameServices* plugin = Plugin("Logout"))
    plugin->SignOut();
}

// Deleting needs the metadata of an opened game, so the game is opened first even though its
// content is not read.
void GameServicesBinder::DeleteCloud(const std::string& fileName,
                                     std::function<void(bool)> onCloudDeleted) {
  gs::SavedGameClient* client = SavedGame("DeleteCloud");
  if (client == nullptr)
    return;
  OpenSaved(*client, fileName, gs::ConflictResolutionStrategy::kUseLongestPlaytime,
            [client, onCloudDeleted](bool opened, const gs::SavedGameMetadata& game) {
              if (opened)
                client->Delete(game);
              // The delete call gives no result here, so the flag tells whether the game opened
              // and the delete was requested.
              if (onCloudDeleted)
                onCloudDeleted(opened);
            });
}

void GameServicesBinder::ShowAchievementUI() {
  if (gs::GameServices* plugin = Plugin("ShowAchievementUI"))
    plugin->ShowAchievementsUI();
}

// Unlocking is reported as progress of 100.0, the full amount; IncrementAchievement is the way to
// advance in steps.
void GameServicesBinder::UnlockAchievement(const std::string& achievementId,
                                           std::function<void(bool)> onUnlocked) {
  if (gs::GameServices* plugin = Plugin("UnlockAchievement"))
    plugin->ReportProgress(achievementId, 100.0, std::move(onUnlocked));
}

void GameServicesBinder::IncrementAchievement(const std::string& achievementId, int steps,
                                              std::function<void(bool)> onUnlocked) {
  if (gs::GameServices* plugin = Plugin("IncrementAchievement"))
    plugin->IncrementAchievement(achievementId, steps, std::move(onUnlocked));
}

void GameServicesBinder::ShowTargetLeaderboardUI(const std::string& leaderboardId) {
  if (gs::GameServices* plugin = Plugin("ShowTargetLeaderboardUI"))
    plugin->ShowLeaderboardUI(leaderboardId);
}

void GameServicesBinder::LoadAllLeaderboardArray(
    const std::string& leaderboardId, std::function<void(const std::vector<Score>&)> onloaded) {
  if (gs::GameServices* plugin = Plugin("LoadAllLeaderboardArray"))
    plugin->LoadScores(leaderboardId, std::move(onloaded));
}

// The collection is fixed to the public one; the caller chooses the start, row count and time
// span.
void GameServicesBinder::LoadCustomLeaderboardArray(
    const std::string& leaderboardId, int rowCount, LeaderboardStart start,
    LeaderboardTimeSpan timeSpan, std::function<void(bool, const LeaderboardScoreData&)> onloaded) {
  gs::GameServices* plugin = Plugin("LoadCustomLeaderboardArray");
  if (plugin == nullptr)
    return;
  plugin->LoadScores(leaderboardId, start, rowCount, gs::LeaderboardCollection::kPublic, timeSpan,
                     [onloaded](const LeaderboardScoreData& data) {
                       // The data is passed along on failure too, so the callback can read the
                       // exact status from it.
                       if (onloaded)
                         onloaded(data.status == gs::ResponseStatus::kSuccess, data);
                     });
}

void GameServicesBinder::IncrementEvent(const std::string& eventId, uint32_t steps) {
  if (gs::EventsClient* events = Events("IncrementEvent"))
    events->IncrementEvent(eventId, steps);
}

// May be answered from the cache, and a stale answer still reports true.
void GameServicesBinder::LoadEvent(const std::string& eventId,
                                   std::function<void(bool, const GameEvent&)> onEventLoaded) {
  gs::EventsClient* events = Events("LoadEvent");
  if (events == nullptr)
    return;
  events->FetchEvent(gs::DataSource::kReadCacheOrNetwork, eventId,
                     [onEventLoaded](gs::ResponseStatus status, const GameEvent& event) {
                       if (onEventLoaded)
                         onEventLoaded(Succeeded(status), event);
                     });
}

// Follows LoadEvent's rules for cache and status, but delivers the whole list in one callback.
void GameServicesBinder::LoadAllEvent(
    std::function<void(bool, const std::vector<GameEvent>&)> onEventsLoaded) {
  gs::EventsClient* events = Events("LoadAllEvent");
  if (events == nullptr)
    return;
  events->FetchAllEvents(
      gs::DataSource::kReadCacheOrNetwork,
      [onEventsLoaded](gs::ResponseStatus status, const std::vector<GameEvent>& all) {
        if (onEventsLoaded)
          onEventsLoaded(Succeeded(status), all);
      });
}

}  // namespace velmora
