/*
 * Builds the services of one engine around a shared context and finds them again, from a given
 * engine or from the one now running; either lookup can give null, so callers check the pointer.
 */
#include "platform/services/platform_services.hpp"

#include "platform/engine/engine.hpp"

namespace engine::services {

PlatformServices::PlatformServices(Engine& engine)
    : context_(engine),
      unit_ads_(context_),
      placement_ads_(context_),
      analytics_(context_),
      game_services_(context_),
      app_update_(context_),
      debug_console_(context_) {}

PlatformServices::~PlatformServices() = default;

PlatformServices* PlatformServices::Of(const Engine& engine) {
  return engine.find_service<PlatformServices>();
}

PlatformServices* PlatformServices::Current() {
  const Engine* engine = Engine::current();
  return engine ? Of(*engine) : nullptr;
}

}  // namespace engine::services
