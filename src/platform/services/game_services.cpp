/*
 * Handles sign-in, leaderboards and achievements for a single local player, with the data held in
 * profile_. Reports and score loads need both Activate and a successful Authenticate, which in
 * turn needs InitializeInstance. Requests are recorded before they are checked, so refused ones
 * show in requests_ too. Changes to the profile happen during the call, while callbacks are handed
 * to context_.Answer. The sign-in differs: local_user_ changes only when its answer runs.
 */
#include "platform/services/game_services.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/overlay.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {
namespace {

// 86,400 seconds times 10,000,000 ticks, so one tick is 100 nanoseconds. It must match the unit of
// UtcTicks(), from which it is compared below.
constexpr int64_t kTicksPerDay = 864000000000LL;
constexpr int kMaxRows = 25;

// "leaderboard_bankroll_ranking" reads "bankroll ranking".
std::string BoardTitle(std::string id) {
  constexpr std::string_view kPrefix = "leaderboard_";
  // The size test keeps a bare prefix from becoming an empty title: "leaderboard_" alone turns
  // into "leaderboard ".
  if (id.rfind(kPrefix, 0) == 0 && id.size() > kPrefix.size())
    id.erase(0, kPrefix.size());
  std::replace(id.begin(), id.end(), '_', ' ');
  return id;
}

}  // namespace

std::string_view ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::kSuccess:
      return "Success";
    case SignInStatus::kInternalError:
      return "InternalError";
    case SignInStatus::kCanceled:
      break;
  }
  return "Canceled";
}

// The saved games and events clients receive a reference to this object, and events_ also shares
// profile_, so event counts live beside the scores and achievements.
GameServices::GameServices(ServiceContext& context)
    : context_(context),
      profile_(context.data_folder() / "game_services"),
      saved_games_(context, *this),
      events_(context, *this, profile_),
      alive_(std::make_shared<bool>(true)) {}

GameServices::~GameServices() = default;

void GameServices::InitializeInstance(const ClientConfiguration& configuration) {
  requests_.Record("InitializeInstance", configuration.saved_games_enabled ? "saved games" : "");
  configuration_ = configuration;
}

void GameServices::set_debug_log_enabled(bool value) {
  requests_.Record("DebugLog", value ? "on" : "off");
  debug_log_ = value;
}

// Until this is called Reachable() is false: reports answer false and score loads bring no scores.
void GameServices::Activate() {
  requests_.Record("Activate");
  active_ = true;
}

void GameServices::Authenticate(SignInInteractivity, std::function<void(SignInStatus)> on_done) {
  requests_.Record("Authenticate");
  const SignInOutcome outcome = sign_in_script_.Next();
  // No callback is queued and local_user_ stays as it was.
  if (outcome.kind == SignInOutcome::Kind::kNever)
    return;
  SignInStatus status = SignInStatus::kSuccess;
  // A missing setup or connection outranks the script, so a scripted cancel while offline is
  // answered with kInternalError.
  if (!initialized() || !context_.online() || outcome.kind == SignInOutcome::Kind::kFailed)
    status = SignInStatus::kInternalError;
  else if (outcome.kind == SignInOutcome::Kind::kCanceled)
    status = SignInStatus::kCanceled;
  if (debug_log_)
    Log::Info("Game services: sign-in " + std::string(ToString(status)));
  // If this object is destroyed before the answer runs, the weak pointer has expired, and neither
  // local_user_ nor the caller's callback is touched.
  context_.Answer([this, alive = std::weak_ptr<bool>(alive_), status, on_done] {
    if (alive.expired())
      return;
    // The user is set before on_done runs, so the callback can already report scores. Any other
    // status leaves the current user in place.
    if (status == SignInStatus::kSuccess)
      local_user_ = {true, std::string(kPlayerId), std::string(kPlayerName)};
    if (on_done)
      on_done(status);
  });
}

// Clears only the user. The configuration, the active flag and the profile stay, so signing in
// again is enough to go on.
void GameServices::SignOut() {
  requests_.Record("SignOut");
  local_user_ = {};
}

bool GameServices::Reachable() const {
  return active_ && local_user_.authenticated && context_.online();
}

// Without a callback nothing is queued. The lambda does not capture `this`, so it needs no alive
// check.
void GameServices::Respond(std::function<void(bool)> on_done, bool success) {
  if (on_done)
    context_.Answer([on_done, success] { on_done(success); });
}

void GameServices::ReportScore(int64_t score, const std::string& leaderboard_id,
                               std::function<void(bool)> on_reported) {
  requests_.Record("ReportScore", leaderboard_id + " " + std::to_string(score));
  // A script entry is used up even when the report is then refused. With kNever the score is not
  // stored either.
  const ReportOutcome outcome = report_script_.Next();
  if (outcome.kind == ReportOutcome::Kind::kNever)
    return;
  const bool reported =
      Reachable() && !leaderboard_id.empty() && outcome.kind == ReportOutcome::Kind::kAsAsked;
  // Stored now, before the callback runs, so BestScore can already see the score when the caller
  // hears of it.
  if (reported)
    profile_.ReportScore(leaderboard_id, score, context_.engine().wall_clock().UtcTicks());
  Respond(std::move(on_reported), reported);
}

// Reads the profile without testing the sign-in, so it still answers after SignOut; the callers
// here check access themselves. A board without a stored score gives nothing.
std::optional<Score> GameServices::BestScore(const std::string& leaderboard_id) const {
  const auto it = profile_.best_scores().find(leaderboard_id);
  if (it == profile_.best_scores().end())
    return std::nullopt;
  return Score{
      leaderboard_id,      std::string(kPlayerId), std::string(kPlayerName), it->second.value, 1,
      it->second.utc_ticks};
}

void GameServices::ShowLeaderboardUI() {
  requests_.Record("ShowLeaderboardUI");
  std::string body;
  // Tested first because the profile outlives a sign-out: stored scores must not show while nobody
  // is signed in.
  if (!local_user_.authenticated) {
    body = "Sign in to see the leaderboards.";
  } else if (profile_.best_scores().empty()) {
    body = "No scores yet.";
  } else {
    for (const auto& [board, score] : profile_.best_scores()) {
      body += BoardTitle(board) + "\n   1.  " + std::string(kPlayerName) + "   " +
              GroupedNumber(score.value) + "\n\n";
    }
  }
  OpenScreen("LeaderboardScreen", "Leaderboards", body);
}

void GameServices::ShowLeaderboardUI(const std::string& leaderboard_id) {
  requests_.Record("ShowLeaderboardUI", leaderboard_id);
  std::string body = "No scores yet.";
  if (!local_user_.authenticated)
    body = "Sign in to see the leaderboards.";
  else if (const std::optional<Score> best = BestScore(leaderboard_id))
    body = "1.  " + best->user_name + "   " + GroupedNumber(best->value);
  OpenScreen("LeaderboardScreen", BoardTitle(leaderboard_id), body);
}

void GameServices::ShowAchievementsUI() {
  requests_.Record("ShowAchievementsUI");
  std::string body;
  for (const auto& [id, achievement] : profile_.achievements()) {
    // At 100 percent or more the line reads "unlocked"; at 50 percent with 3 steps it reads "3
    // steps".
    const bool unlocked = achievement.percent >= 100.0;
    body +=
        id + "   " + (unlocked ? "unlocked" : std::to_string(achievement.steps) + " steps") + "\n";
  }
  // Replaces the list built above, so achievements kept in the profile stay hidden while signed
  // out.
  if (!local_user_.authenticated)
    body = "Sign in to see the achievements.";
  else if (body.empty())
    body = "No achievements yet.";
  OpenScreen("AchievementsScreen", "Achievements", body);
}

// Leaderboards and achievements go through the same screen_, so they share one screen object
// rather than having one each.
void GameServices::OpenScreen(std::string name, std::string title, std::string body) {
  ShowTextScreen(context_.engine(), screen_, std::move(name), std::move(title), std::move(body),
                 48.0f);
}

void GameServices::ReportProgress(const std::string& achievement_id, double percent,
                                  std::function<void(bool)> on_reported) {
  requests_.Record("ReportProgress", achievement_id);
  const bool reported = Reachable() && !achievement_id.empty();
  if (reported)
    profile_.ReportProgress(achievement_id, percent);
  Respond(std::move(on_reported), reported);
}

void GameServices::IncrementAchievement(const std::string& achievement_id, int steps,
                                        std::function<void(bool)> on_done) {
  requests_.Record("IncrementAchievement", achievement_id);
  // Zero or negative steps are answered with false and leave the profile unchanged.
  const bool reported = Reachable() && !achievement_id.empty() && steps > 0;
  if (reported)
    profile_.IncrementAchievement(achievement_id, steps);
  Respond(std::move(on_done), reported);
}

void GameServices::LoadScores(const std::string& leaderboard_id,
                              std::function<void(const std::vector<Score>&)> on_loaded) {
  requests_.Record("LoadScores", leaderboard_id);
  // An empty list can mean no access, no connection or no score; the overload with
  // LeaderboardScoreData tells these apart by status.
  std::vector<Score> scores;
  if (Reachable()) {
    if (std::optional<Score> best = BestScore(leaderboard_id))
      scores.push_back(*best);
  }
  if (on_loaded)
    context_.Answer([on_loaded, scores] { on_loaded(scores); });
}

void GameServices::LoadScores(const std::string& leaderboard_id, LeaderboardStart, int row_count,
                              LeaderboardCollection, LeaderboardTimeSpan time_span,
                              std::function<void(const LeaderboardScoreData&)> on_loaded) {
  requests_.Record("LoadScores", leaderboard_id);
  LeaderboardScoreData data;
  data.id = leaderboard_id;
  // The first failing check sets the status: a signed-out caller who is also offline gets
  // kNotAuthorized. Row counts from 1 to 25 are accepted. The start and collection arguments are
  // unnamed and have no effect.
  if (!local_user_.authenticated || !active_)
    data.status = ResponseStatus::kNotAuthorized;
  else if (!context_.online())
    data.status = ResponseStatus::kTimeout;
  else if (row_count < 1 || row_count > kMaxRows)
    data.status = ResponseStatus::kInternalError;
  else
    data.status = ResponseStatus::kSuccess;
  if (data.valid()) {
    std::optional<Score> best = BestScore(leaderboard_id);
    const int64_t now = context_.engine().wall_clock().UtcTicks();
    // -1 stands for no time limit, and the test below skips the age check for a negative span.
    const int64_t span = time_span == LeaderboardTimeSpan::kDaily    ? kTicksPerDay
                         : time_span == LeaderboardTimeSpan::kWeekly ? 7 * kTicksPerDay
                                                                     : -1;
    // The span runs back from now, not from midnight: a score 25 hours old is left out of the
    // daily view but kept in the weekly one. When the score is too old, the status stays kSuccess
    // and the list is empty.
    if (best && (span < 0 || now - best->date_utc_ticks <= span)) {
      data.scores.push_back(*best);
      data.player_score = best;
      data.approximate_count = 1;
    }
  }
  if (on_loaded)
    context_.Answer([on_loaded, data] { on_loaded(data); });
}

}  // namespace engine::services
