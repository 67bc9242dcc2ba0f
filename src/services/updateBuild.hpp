// The update check at start-up: on Android, a second after creation, asks the in-app update
// service whether a newer version is out and, when one is, runs the immediate update flow to
// its completion. Stops with its component.
#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "platform/services/app_update.hpp"

namespace velmora {

class updateBuild : public engine::Behaviour {
 public:
  std::unique_ptr<engine::services::AppUpdateManager> appUpdateManager;

  void Awake() override;
  engine::Routine CheckForUpdate();
};

}  // namespace velmora
