/*
 * Runs the update check as a coroutine that yields between polls, so the game keeps drawing while
 * it waits. It goes through the delay, the query, the update and the completion in that order, and
 * ends early when there is no service, an error or no update.
 */
#include "services/updateBuild.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"

namespace velmora {

namespace gs = engine::services;

void updateBuild::Awake() {
  if (engine().application().is_android())
    StartRoutine(CheckForUpdate());
  engine::Log::Info("전처리기 로드");
}

engine::Routine updateBuild::CheckForUpdate() {
  co_await engine::Wait(1.0f);
  gs::PlatformServices* services = gs::PlatformServices::Of(engine());
  if (services == nullptr) {
    engine::Log::Warning("updateBuild: no update service in this build; no update check");
    co_return;
  }
  // Kept in a member, so the manager stays alive across the waits below.
  appUpdateManager = services->app_update().CreateManager();
  engine::Log::Info("업데이트들어옴");
  const std::shared_ptr<gs::AppUpdateInfoOperation> info = appUpdateManager->GetAppUpdateInfo();
  // The raw pointer in the condition is good because info, held by the coroutine, owns the
  // operation throughout the wait.
  co_await engine::Until([operation = info.get()] { return operation->IsDone(); });
  // The error is tested first, so the result is read only after a query that succeeded.
  if (info->Error() != gs::AppUpdateErrorCode::kNoError ||
      info->GetResult().availability != gs::UpdateAvailability::kUpdateAvailable) {
    co_return;
  }

  const std::shared_ptr<gs::AppUpdateRequest> update = appUpdateManager->StartUpdate(
      info->GetResult(), gs::AppUpdateOptions::ImmediateAppUpdateOptions(false));
  while (!update->IsDone()) {
    if (update->Status() == gs::AppUpdateStatus::kDownloaded)
      engine::Log::Info("업데이트 완료");
    else if (update->Status() == gs::AppUpdateStatus::kDownloading)
      engine::Log::Info("업데이트 진행중");
    co_await engine::NextFrame();
  }

  const std::shared_ptr<gs::AsyncOperation> completion = appUpdateManager->CompleteUpdate();
  while (!completion->IsDone())
    co_await engine::EndOfFrame();
  engine::Log::Info("Update finished: " + std::string(gs::ToString(update->Status())));
  co_await engine::NextFrame();
}

}  // namespace velmora
