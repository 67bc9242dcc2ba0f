// What the game-services stand-in keeps for the local player between runs: the best score on
// each leaderboard, the achievements and the event counters, in one JSON file of the data
// folder ("game_services/profile.json"), rewritten atomically after each change. A file that
// does not read as a profile is moved aside and logged; play goes on from an empty one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine::services {

struct StoredScore {
  int64_t value = 0;
  int64_t utc_ticks = 0;  // when it was reported
};

struct StoredAchievement {
  double percent = 0.0;  // 100 once unlocked
  int steps = 0;         // of an incremental achievement
};

class GameServicesProfile {
 public:
  explicit GameServicesProfile(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // Keeps `value` when it beats the stored best (or none is stored); false when not kept.
  bool ReportScore(const std::string& board, int64_t value, int64_t utc_ticks);
  const std::map<std::string, StoredScore>& best_scores() const { return scores_; }

  void ReportProgress(const std::string& achievement, double percent);
  void IncrementAchievement(const std::string& achievement, int steps);
  const std::map<std::string, StoredAchievement>& achievements() const { return achievements_; }

  void IncrementEvent(const std::string& event, uint64_t steps);
  const std::map<std::string, uint64_t>& events() const { return events_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path folder_;
  std::map<std::string, StoredScore> scores_;
  std::map<std::string, StoredAchievement> achievements_;
  std::map<std::string, uint64_t> events_;
};

}  // namespace engine::services
