// The game-services plug-in's events: counters by id that the game increments and can fetch
// back, one or all, from the cache or the network. Counts live in the player's profile.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/outcome_script.hpp"
#include "platform/services/request_log.hpp"
#include "platform/services/saved_games.hpp"

namespace engine::services {

class GameServicesProfile;

enum class ResponseStatus {
  kSuccess,
  kSuccessWithStale,
  kLicenseCheckFailed,
  kInternalError,
  kNotAuthorized,
  kVersionUpdateRequired,
  kTimeout
};

struct GameEvent {
  std::string id;
  uint64_t current_count = 0;
};

class EventsClient {
 public:
  struct Answer {
    enum class Kind { kAsAsked, kFailure, kNever } kind = Kind::kAsAsked;
    ResponseStatus status = ResponseStatus::kInternalError;  // kFailure
  };

  EventsClient(ServiceContext& context, const GameServices& plugin, GameServicesProfile& profile);

  void IncrementEvent(const std::string& event_id, uint32_t steps);
  void FetchEvent(DataSource source, const std::string& event_id,
                  std::function<void(ResponseStatus, const GameEvent&)> on_fetched);
  void FetchAllEvents(
      DataSource source,
      std::function<void(ResponseStatus, const std::vector<GameEvent>&)> on_fetched);

  // --- for tests
  OutcomeScript<Answer>& fetch_script() { return fetch_script_; }
  const RequestLog& requests() const { return requests_; }

 private:
  // Nothing when the fetch never answers.
  std::optional<ResponseStatus> FetchStatus(DataSource source);

  ServiceContext& context_;
  const GameServices& plugin_;
  GameServicesProfile& profile_;
  OutcomeScript<Answer> fetch_script_;
  RequestLog requests_;
};

}  // namespace engine::services
