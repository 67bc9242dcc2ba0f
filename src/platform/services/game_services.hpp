// The game-services plug-in: its set-up (configuration, debug log, becoming the engine's social
// platform), sign-in of the local player, and through the social interface the leaderboards
// (score reports, the leaderboard screen, score loading) and achievements; its saved-games and
// events clients hang off it. Answers come on the main thread at the start of a later frame.
//
// The local player signs in without a prompt while the network is reachable. Reports, loads
// and the clients need a signed-in player and the plug-in as the active social platform;
// otherwise they fail. Best scores, achievements and events persist in the player's profile
// (game_services_profile.hpp). Sign-ins and reports can be scripted per call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/services/game_events.hpp"
#include "platform/services/game_services_profile.hpp"
#include "platform/services/outcome_script.hpp"
#include "platform/services/overlay.hpp"
#include "platform/services/request_log.hpp"
#include "platform/services/saved_games.hpp"

namespace engine::services {

class ServiceContext;

enum class SignInStatus { kSuccess, kInternalError, kCanceled };
std::string_view ToString(SignInStatus status);
enum class SignInInteractivity { kNoPrompt, kCanPromptOnce, kCanPromptAlways };

struct ClientConfiguration {
  bool saved_games_enabled = false;
};

struct LocalUser {
  bool authenticated = false;
  std::string id;
  std::string user_name;
};

struct Score {
  std::string leaderboard_id;
  std::string user_id;
  std::string user_name;
  int64_t value = 0;
  int rank = 0;
  int64_t date_utc_ticks = 0;
};

enum class LeaderboardStart { kTopScores, kPlayerCentered };
enum class LeaderboardTimeSpan { kDaily, kWeekly, kAllTime };
enum class LeaderboardCollection { kPublic, kSocial };

struct LeaderboardScoreData {
  std::string id;
  ResponseStatus status = ResponseStatus::kInternalError;
  std::vector<Score> scores;
  std::optional<Score> player_score;
  uint64_t approximate_count = 0;
  bool valid() const {
    return status == ResponseStatus::kSuccess || status == ResponseStatus::kSuccessWithStale;
  }
};

class GameServices {
 public:
  struct SignInOutcome {
    enum class Kind { kSuccess, kCanceled, kFailed, kNever } kind = Kind::kSuccess;
  };
  struct ReportOutcome {
    enum class Kind { kAsAsked, kFailure, kNever } kind = Kind::kAsAsked;
  };

  // The local player once signed in.
  static constexpr std::string_view kPlayerId = "local-player";
  static constexpr std::string_view kPlayerName = "Player";

  explicit GameServices(ServiceContext& context);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // --- set-up
  void InitializeInstance(const ClientConfiguration& configuration);
  void set_debug_log_enabled(bool value);
  // From now on the engine's social interface reaches this plug-in.
  void Activate();
  bool initialized() const { return configuration_.has_value(); }
  bool saved_games_enabled() const { return configuration_ && configuration_->saved_games_enabled; }
  bool debug_log_enabled() const { return debug_log_; }
  bool active() const { return active_; }

  // --- sign-in
  void Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> on_done);
  void SignOut();
  const LocalUser& local_user() const { return local_user_; }

  // --- the social interface
  void ReportScore(int64_t score, const std::string& leaderboard_id,
                   std::function<void(bool)> on_reported);
  void ShowLeaderboardUI();
  void ShowLeaderboardUI(const std::string& leaderboard_id);
  void ShowAchievementsUI();
  void ReportProgress(const std::string& achievement_id, double percent,
                      std::function<void(bool)> on_reported);
  void IncrementAchievement(const std::string& achievement_id, int steps,
                            std::function<void(bool)> on_done);
  void LoadScores(const std::string& leaderboard_id,
                  std::function<void(const std::vector<Score>&)> on_loaded);
  void LoadScores(const std::string& leaderboard_id, LeaderboardStart start, int row_count,
                  LeaderboardCollection collection, LeaderboardTimeSpan time_span,
                  std::function<void(const LeaderboardScoreData&)> on_loaded);

  // --- the plug-in's clients
  SavedGameClient& SavedGame() { return saved_games_; }
  EventsClient& Events() { return events_; }

  // --- for tests
  OutcomeScript<SignInOutcome>& sign_in_script() { return sign_in_script_; }
  OutcomeScript<ReportOutcome>& report_script() { return report_script_; }
  const RequestLog& requests() const { return requests_; }
  const GameServicesProfile& profile() const { return profile_; }
  // The leaderboard or achievements screen now open, or null.
  GameObject* open_screen() const { return screen_.root.get(); }

 private:
  bool Reachable() const;  // signed in, active and online
  void Respond(std::function<void(bool)> on_done, bool success);
  std::optional<Score> BestScore(const std::string& leaderboard_id) const;
  void OpenScreen(std::string name, std::string title, std::string body);

  ServiceContext& context_;
  std::optional<ClientConfiguration> configuration_;
  bool debug_log_ = false;
  bool active_ = false;
  LocalUser local_user_;
  GameServicesProfile profile_;
  SavedGameClient saved_games_;
  EventsClient events_;
  OutcomeScript<SignInOutcome> sign_in_script_;
  OutcomeScript<ReportOutcome> report_script_;
  RequestLog requests_;
  TextScreen screen_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine::services
