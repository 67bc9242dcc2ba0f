/*
 * Counts events in the shared profile and answers fetches from it, with a status worked out from
 * the script, the sign-in and the connection. Both fetch methods get that status from FetchStatus,
 * copy the counts at once and hand the callback to context_.Answer.
 */
#include "platform/services/game_events.hpp"

#include "platform/services/game_services.hpp"
#include "platform/services/game_services_profile.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {

EventsClient::EventsClient(ServiceContext& context, const GameServices& plugin,
                           GameServicesProfile& profile)
    : context_(context), plugin_(plugin), profile_(profile) {}

// Needs a signed-in player but no connection, so counts also grow offline. A refused call is still
// recorded, but the caller is not told.
void EventsClient::IncrementEvent(const std::string& event_id, uint32_t steps) {
  requests_.Record("IncrementEvent", event_id);
  if (plugin_.local_user().authenticated && !event_id.empty())
    profile_.IncrementEvent(event_id, steps);
}

std::optional<ResponseStatus> EventsClient::FetchStatus(DataSource source) {
  // Taken before any check, so each fetch uses up one script entry even if it is refused or has no
  // callback.
  const Answer answer = fetch_script_.Next();
  if (answer.kind == Answer::Kind::kNever)
    return std::nullopt;
  if (!plugin_.local_user().authenticated)
    return ResponseStatus::kNotAuthorized;
  // The order decides which status wins: a signed-out player gets kNotAuthorized even offline, and
  // a network-only fetch offline gets kTimeout even when a failure is scripted.
  if (source == DataSource::kReadNetworkOnly && !context_.online())
    return ResponseStatus::kTimeout;
  if (answer.kind == Answer::Kind::kFailure)
    return answer.status;
  // From the cache while offline: what the device last knew.
  return context_.online() ? ResponseStatus::kSuccess : ResponseStatus::kSuccessWithStale;
}

void EventsClient::FetchEvent(DataSource source, const std::string& event_id,
                              std::function<void(ResponseStatus, const GameEvent&)> on_fetched) {
  requests_.Record("FetchEvent", event_id);
  const std::optional<ResponseStatus> status = FetchStatus(source);
  if (!status || !on_fetched)
    return;
  // An id without a stored count is not an error: it is reported with count 0 under the same
  // status.
  GameEvent event{event_id, 0};
  if (const auto it = profile_.events().find(event_id); it != profile_.events().end())
    event.current_count = it->second;
  // The event is captured by value, so increments made before the callback runs do not show in it.
  context_.Answer([on_fetched, status = *status, event] { on_fetched(status, event); });
}

void EventsClient::FetchAllEvents(
    DataSource source,
    std::function<void(ResponseStatus, const std::vector<GameEvent>&)> on_fetched) {
  requests_.Record("FetchAllEvents");
  const std::optional<ResponseStatus> status = FetchStatus(source);
  if (!status || !on_fetched)
    return;
  std::vector<GameEvent> events;
  for (const auto& [id, count] : profile_.events())
    events.push_back({id, count});
  context_.Answer([on_fetched, status = *status, events] { on_fetched(status, events); });
}

}  // namespace engine::services
