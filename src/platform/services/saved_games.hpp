// The game-services plug-in's saved games: named slots of bytes, opened (and made when new),
// read, committed and deleted. The signed-in player's slots are files of the data folder,
// "game_services/saved_games/<hex of the name>.save", each written atomically, so a kill in the
// middle of a commit leaves the old bytes or the new ones.
//
// Opening needs a signed-in player and saved games enabled in the plug-in's configuration;
// reading the network needs the network. Each call's answer can be scripted (as asked, a failure
// with its status, or never).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/outcome_script.hpp"
#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;
class GameServices;

enum class DataSource { kReadCacheOrNetwork, kReadNetworkOnly };
enum class ConflictResolutionStrategy {
  kUseLongestPlaytime,
  kUseLastKnownGood,
  kUseMostRecentlySaved,
  kUseOriginal,
  kUseUnmerged
};
enum class SavedGameRequestStatus {
  kSuccess,
  kTimeoutError,
  kInternalError,
  kAuthenticationError,
  kBadInputError
};

struct SavedGameMetadata {
  std::string filename;
  bool is_open = false;
  int64_t total_time_played_ms = 0;
};

// What a commit changes besides the bytes; an empty update changes nothing.
struct SavedGameMetadataUpdate {};

class SavedGameClient {
 public:
  struct Answer {
    enum class Kind { kAsAsked, kFailure, kNever } kind = Kind::kAsAsked;
    SavedGameRequestStatus status = SavedGameRequestStatus::kInternalError;  // kFailure
  };
  using Opened = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using Read = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;

  // Longest saved-game names the plug-in takes.
  static constexpr size_t kMaxNameLength = 100;

  SavedGameClient(ServiceContext& context, const GameServices& plugin);

  void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                           ConflictResolutionStrategy strategy, Opened on_opened);
  void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                    std::vector<uint8_t> data, Opened on_committed);
  void ReadBinaryData(const SavedGameMetadata& metadata, Read on_read);
  void Delete(const SavedGameMetadata& metadata);

  // --- for tests
  OutcomeScript<Answer>& open_script() { return open_script_; }
  OutcomeScript<Answer>& commit_script() { return commit_script_; }
  OutcomeScript<Answer>& read_script() { return read_script_; }
  const RequestLog& requests() const { return requests_; }
  std::filesystem::path folder() const;
  std::filesystem::path FileOf(const std::string& filename) const;

 private:
  ServiceContext& context_;
  const GameServices& plugin_;
  OutcomeScript<Answer> open_script_;
  OutcomeScript<Answer> commit_script_;
  OutcomeScript<Answer> read_script_;
  RequestLog requests_;
};

}  // namespace engine::services
