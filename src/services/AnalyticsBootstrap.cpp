/*
 * Start only launches the dependency check; the callback fills app later or logs the failure. Code
 * that runs after Start must therefore still expect app to be empty.
 */
#include "services/AnalyticsBootstrap.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "services/WhileAlive.hpp"

namespace gs = engine::services;

void AnalyticsBootstrap::Start() {
  gs::PlatformServices* services = gs::PlatformServices::Of(engine());
  if (services == nullptr) {
    engine::Log::Warning("AnalyticsBootstrap: no analytics SDK in this build; nothing checked");
    return;
  }
  gs::Analytics& analytics = services->analytics();
  // The capture refers to the SDK's own analytics object, which must outlive the check; WhileAlive
  // guards only the component.
  analytics.CheckAndFixDependenciesAsync(velmora::WhileAlive(
      this, [&analytics](AnalyticsBootstrap& self, gs::DependencyStatus status) {
        if (status == gs::DependencyStatus::kAvailable) {
          self.app = analytics.DefaultInstance();
          engine::Log::Info("Analytics 초기화 완료");
        } else {
          engine::Log::Error("Could not resolve all Analytics dependencies: " +
                             std::string(gs::ToString(status)));
        }
      }));
}
