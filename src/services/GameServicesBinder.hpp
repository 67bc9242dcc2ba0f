// The one shared bridge to the game-services plug-in: sign-in, the leaderboards, cloud saved
// games holding text, achievements and events. It keeps no state of its own: the plug-in (of
// the engine that runs now) holds the sign-in, and a completed sign-in attempt is recorded under
// "gpgslogin", which the table reads. Every answer comes on the main thread; callers whose
// component may go first wrap their callbacks (WhileAlive).
//
// Tests may put a binder of their own in place of the shared one (Replacement).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_services.hpp"

namespace velmora {

class GameServicesBinder {
 public:
  using LocalUser = engine::services::LocalUser;
  using Score = engine::services::Score;
  using LeaderboardScoreData = engine::services::LeaderboardScoreData;
  using LeaderboardStart = engine::services::LeaderboardStart;
  using LeaderboardTimeSpan = engine::services::LeaderboardTimeSpan;
  using GameEvent = engine::services::GameEvent;

  // The shared binder, or the one a test put in its place.
  static GameServicesBinder& Inst();

  // While it lives, Inst() is `binder`; the one before comes back when it goes.
  class Replacement {
   public:
    explicit Replacement(GameServicesBinder& binder);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

   private:
    GameServicesBinder* previous_;
  };

  GameServicesBinder() = default;
  virtual ~GameServicesBinder() = default;
  GameServicesBinder(const GameServicesBinder&) = delete;
  GameServicesBinder& operator=(const GameServicesBinder&) = delete;

  // --- used by the game
  virtual void Login(std::function<void(bool, const LocalUser&)> onLoginSuccess = {});
  virtual void SaveCloud(const std::string& fileName, const std::string& saveData,
                         std::function<void(bool)> onCloudSaved = {});
  // The text arrives with true; a failed read gives (false, no text). A failed open calls
  // nothing back.
  virtual void LoadCloud(
      const std::string& fileName,
      std::function<void(bool, const std::optional<std::string>&)> onCloudLoaded = {});
  virtual void ShowAllLeaderboardUI();
  virtual void ReportLeaderboard(const std::string& leaderboardId, int64_t score,
                                 std::function<void(bool)> onReported = {});

  // --- further wrappers
  virtual void Logout();
  virtual void DeleteCloud(const std::string& fileName,
                           std::function<void(bool)> onCloudDeleted = {});
  virtual void ShowAchievementUI();
  virtual void UnlockAchievement(const std::string& achievementId,
                                 std::function<void(bool)> onUnlocked = {});
  virtual void IncrementAchievement(const std::string& achievementId, int steps,
                                    std::function<void(bool)> onUnlocked = {});
  virtual void ShowTargetLeaderboardUI(const std::string& leaderboardId);
  virtual void LoadAllLeaderboardArray(const std::string& leaderboardId,
                                       std::function<void(const std::vector<Score>&)> onloaded);
  virtual void LoadCustomLeaderboardArray(
      const std::string& leaderboardId, int rowCount, LeaderboardStart start,
      LeaderboardTimeSpan timeSpan,
      std::function<void(bool, const LeaderboardScoreData&)> onloaded);
  virtual void IncrementEvent(const std::string& eventId, uint32_t steps);
  virtual void LoadEvent(const std::string& eventId,
                         std::function<void(bool, const GameEvent&)> onEventLoaded);
  virtual void LoadAllEvent(
      std::function<void(bool, const std::vector<GameEvent>&)> onEventsLoaded);

 private:
  // The plug-in of the engine that runs now; null, with one log line naming `operation`, when
  // there is none.
  static engine::services::GameServices* Plugin(std::string_view operation);
  static engine::services::SavedGameClient* SavedGame(std::string_view operation);
  static engine::services::EventsClient* Events(std::string_view operation);
};

}  // namespace velmora
