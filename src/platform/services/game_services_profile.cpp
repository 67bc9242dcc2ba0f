/*
 * Holds the player's scores, achievements and event counts in three maps and mirrors them to one
 * JSON file. The constructor fills the maps through Load; after that the maps are the truth and
 * the file is only written. Each change that is kept ends in Save, which writes all three maps
 * anew, so a change missed by a failed write goes out with the next one.
 */
#include "platform/services/game_services_profile.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/services/atomic_file.hpp"

namespace engine::services {
namespace {

using Json = nlohmann::json;

constexpr const char* kFileName = "profile.json";

// Reads what fits and skips what does not: a hand-edited profile loses only its bad entries.
template <class T>
bool Read(const Json& json, const char* key, T& value) {
  const auto it = json.find(key);
  if (it == json.end())
    return false;
  if constexpr (std::is_same_v<T, double>) {
    if (!it->is_number())
      return false;
  } else {
    // A fraction such as 12.5 is refused here rather than cut to 12; the double branch above takes
    // whole numbers too.
    if (!it->is_number_integer())
      return false;
  }
  value = it->get<T>();
  return true;
}

}  // namespace

GameServicesProfile::GameServicesProfile(std::filesystem::path folder)
    : folder_(std::move(folder)) {
  Load();
}

bool GameServicesProfile::ReportScore(const std::string& board, int64_t value, int64_t utc_ticks) {
  const auto it = scores_.find(board);
  // A tie is not kept, so the earlier report time stays. The find matters: a first score of 0 or
  // below is still stored.
  if (it != scores_.end() && it->second.value >= value)
    return false;
  scores_[board] = {value, utc_ticks};
  Save();
  return true;
}

void GameServicesProfile::ReportProgress(const std::string& achievement, double percent) {
  StoredAchievement& stored = achievements_[achievement];
  // Progress is capped at 100 and never falls: with 60 stored, a report of 40 leaves 60 and one of
  // 120 gives 100.
  stored.percent = std::max(stored.percent, std::min(percent, 100.0));
  Save();
}

void GameServicesProfile::IncrementAchievement(const std::string& achievement, int steps) {
  StoredAchievement& stored = achievements_[achievement];
  // Compares with the room left, as adding first could overflow: 2147483640 stored leaves room for
  // 7, so 10 steps give 2147483647. Zero or negative steps change no count, yet the entry is
  // created and saved.
  if (steps > 0)
    stored.steps = steps > std::numeric_limits<int>::max() - stored.steps
                       ? std::numeric_limits<int>::max()
                       : stored.steps + steps;
  Save();
}

void GameServicesProfile::IncrementEvent(const std::string& event, uint64_t steps) {
  uint64_t& count = events_[event];
  // An unsigned sum would wrap round to a small count, so it stops at the maximum instead.
  count = steps > std::numeric_limits<uint64_t>::max() - count
              ? std::numeric_limits<uint64_t>::max()
              : count + steps;
  Save();
}

void GameServicesProfile::Load() {
  const std::filesystem::path path = folder_ / kFileName;
  std::error_code missing;
  if (!std::filesystem::exists(path, missing))
    return;
  std::string error;
  const std::optional<std::string> text = ReadWholeFile(path, &error);
  // Parsing without exceptions yields a discarded value for bad text; like the null for an
  // unreadable file, it is no object and takes the branch below.
  const Json json = text ? Json::parse(*text, nullptr, false) : Json();
  if (!json.is_object()) {
    // Left in place, the old file would be overwritten by the next Save.
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ignored;
    std::filesystem::rename(path, aside, ignored);
    Log::Warning("The game-services profile " + path.string() +
                 " could not be read; it was moved to " + aside.string() + " and a new one begun");
    return;
  }
  if (const auto boards = json.find("leaderboards"); boards != json.end() && boards->is_object()) {
    for (const auto& [board, entry] : boards->items()) {
      StoredScore score;
      // A score needs its value; a missing time stays 0.
      if (entry.is_object() && Read(entry, "value", score.value)) {
        Read(entry, "utc_ticks", score.utc_ticks);
        scores_[board] = score;
      }
    }
  }
  if (const auto found = json.find("achievements"); found != json.end() && found->is_object()) {
    for (const auto& [id, entry] : found->items()) {
      StoredAchievement achievement;
      if (entry.is_object()) {
        Read(entry, "percent", achievement.percent);
        Read(entry, "steps", achievement.steps);
        achievements_[id] = achievement;
      }
    }
  }
  if (const auto found = json.find("events"); found != json.end() && found->is_object()) {
    for (const auto& [id, count] : found->items()) {
      if (count.is_number_unsigned())
        events_[id] = count.get<uint64_t>();
    }
  }
}

void GameServicesProfile::Save() const {
  Json json;
  json["leaderboards"] = Json::object();
  for (const auto& [board, score] : scores_)
    json["leaderboards"][board] = {{"value", score.value}, {"utc_ticks", score.utc_ticks}};
  json["achievements"] = Json::object();
  for (const auto& [id, achievement] : achievements_)
    json["achievements"][id] = {{"percent", achievement.percent}, {"steps", achievement.steps}};
  json["events"] = Json::object();
  for (const auto& [id, count] : events_)
    json["events"][id] = count;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::string error;
  // With `replace`, an id that is not valid UTF-8 is written with substitute characters; the
  // default handler would throw.
  if (!WriteFileAtomically(folder_ / kFileName,
                           json.dump(1, ' ', false, Json::error_handler_t::replace), &error)) {
    Log::Warning("The game-services profile was not saved: " + error);
  }
}

}  // namespace engine::services
