// The stand-ins of every online service the game talks to, for one engine: the two ads SDKs,
// analytics, the game-services plug-in, the in-app update service and the debug console.
//
// A composition root (the desktop main, the test harness) adds one to its engine as a per-frame
// service, and the engine owns it; the game reaches it through PlatformServices::Of(engine).
// Each engine has its own, so nothing of one test's services reaches the next.
#pragma once

#include <memory>

#include "platform/engine/frame_service.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/app_update.hpp"
#include "platform/services/debug_console.hpp"
#include "platform/services/game_services.hpp"
#include "platform/services/placement_ads.hpp"
#include "platform/services/service_context.hpp"
#include "platform/services/unit_ads.hpp"

namespace engine {
class Engine;
}

namespace engine::services {

class PlatformServices : public FrameService {
 public:
  explicit PlatformServices(Engine& engine);
  ~PlatformServices() override;

  // The services of `engine`, or null when its composition root added none.
  static PlatformServices* Of(const Engine& engine);
  // The services of the engine that runs now, or null.
  static PlatformServices* Current();

  ServiceContext& context() { return context_; }
  UnitAds& unit_ads() { return unit_ads_; }
  PlacementAds& placement_ads() { return placement_ads_; }
  Analytics& analytics() { return analytics_; }
  GameServices& game_services() { return game_services_; }
  AppUpdateService& app_update() { return app_update_; }
  DebugConsole& debug_console() { return debug_console_; }

 private:
  ServiceContext context_;  // first made, last gone: the others answer through it
  UnitAds unit_ads_;
  PlacementAds placement_ads_;
  Analytics analytics_;
  GameServices game_services_;
  AppUpdateService app_update_;
  DebugConsole debug_console_;
};

}  // namespace engine::services
