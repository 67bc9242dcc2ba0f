/*
 * Forwards events to the analytics of the engine's platform services; when Of returns null the
 * event is dropped without a log line, so callers need no check of their own.
 */
#include "lobby/AnalyticsEvent.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/platform_services.hpp"

namespace velmora {

void LogAnalyticsEvent(engine::Engine& engine, std::string_view name) {
  if (auto* services = engine::services::PlatformServices::Of(engine))
    services->analytics().LogEvent(name);
}

void LogAnalyticsEvent(engine::Engine& engine, std::string_view name, std::string_view parameter,
                       int64_t value) {
  if (auto* services = engine::services::PlatformServices::Of(engine))
    services->analytics().LogEvent(name, parameter, value);
}

}  // namespace velmora
