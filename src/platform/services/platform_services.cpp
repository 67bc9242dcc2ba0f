#include "platform/services/platform_services.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/engine.hpp"

namespace engine::services {
namespace {

// Which engine's services are which; touched on the main thread only.
std::vector<std::pair<const Engine*, PlatformServices*>>& Registry() {
  static std::vector<std::pair<const Engine*, PlatformServices*>> registry;
  return registry;
}

}  // namespace

PlatformServices::PlatformServices(Engine& engine)
    : engine_(engine),
      context_(engine),
      unit_ads_(context_),
      placement_ads_(context_),
      analytics_(context_),
      game_services_(context_),
      app_update_(context_),
      debug_console_(context_) {
  Registry().emplace_back(&engine_, this);
}

PlatformServices::~PlatformServices() {
  auto& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(),
                             std::pair<const Engine*, PlatformServices*>(&engine_, this)),
                 registry.end());
}

PlatformServices* PlatformServices::Of(const Engine& engine) {
  for (const auto& [owner, services] : Registry()) {
    if (owner == &engine)
      return services;
  }
  return nullptr;
}

PlatformServices* PlatformServices::Current() {
  const Engine* engine = Engine::current();
  return engine ? Of(*engine) : nullptr;
}

}  // namespace engine::services
