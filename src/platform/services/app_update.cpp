/*
 * Plays the part of an update service with scripted answers. The manager's calls go to private
 * request methods of AppUpdateService, which record the call and return a shared operation that
 * the caller polls. Results are written inside callbacks given to context_.Answer, so an operation
 * normally turns done some time after it is returned. An update request walks through flow_ by
 * having each callback queue the next one.
 */
#include "platform/services/app_update.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {

std::string_view ToString(AppUpdateStatus status) {
  switch (status) {
    case AppUpdateStatus::kUnknown:
      return "Unknown";
    case AppUpdateStatus::kPending:
      return "Pending";
    case AppUpdateStatus::kDownloading:
      return "Downloading";
    case AppUpdateStatus::kDownloaded:
      return "Downloaded";
    case AppUpdateStatus::kInstalling:
      return "Installing";
    case AppUpdateStatus::kInstalled:
      return "Installed";
    case AppUpdateStatus::kFailed:
      return "Failed";
    // Leaves the switch so that the return below serves both this case and a value outside the
    // enum.
    case AppUpdateStatus::kCanceled:
      break;
  }
  return "Canceled";
}

std::shared_ptr<AppUpdateInfoOperation> AppUpdateManager::GetAppUpdateInfo() {
  return service_.RequestInfo();
}

std::shared_ptr<AppUpdateRequest> AppUpdateManager::StartUpdate(const AppUpdateInfo& info,
                                                                const AppUpdateOptions& options) {
  return service_.RequestUpdate(info, options);
}

std::shared_ptr<AsyncOperation> AppUpdateManager::CompleteUpdate() {
  return service_.RequestCompletion();
}

AppUpdateService::AppUpdateService(ServiceContext& context)
    : context_(context), alive_(std::make_shared<bool>(true)) {}

AppUpdateService::~AppUpdateService() = default;

std::unique_ptr<AppUpdateManager> AppUpdateService::CreateManager() {
  requests_.Record("CreateManager");
  return std::make_unique<AppUpdateManager>(*this);
}

std::shared_ptr<AppUpdateInfoOperation> AppUpdateService::RequestInfo() {
  requests_.Record("GetAppUpdateInfo");
  auto operation = std::make_shared<AppUpdateInfoOperation>();
  // The platform and connection checks override the scripted error: off Android, a scripted
  // kErrorUpdateFailed still becomes kErrorApiNotAvailable.
  AppUpdateErrorCode error = info_error_;
  if (!context_.engine().application().is_android())
    error = AppUpdateErrorCode::kErrorApiNotAvailable;
  else if (!context_.online())
    error = AppUpdateErrorCode::kErrorUnknown;
  const AppUpdateInfo info{
      error == AppUpdateErrorCode::kNoError ? availability_ : UpdateAvailability::kUnknown,
      availability_ == UpdateAvailability::kUpdateAvailable ? 2 : 1};
  // The result is fixed now and captured by value, so later calls to the setters do not change a
  // request in flight. Without `this` in the capture, no alive check is needed.
  context_.Answer([operation, error, info] {
    operation->error_ = error;
    operation->info_ = info;
    operation->done_ = true;
  });
  return operation;
}

std::shared_ptr<AppUpdateRequest> AppUpdateService::RequestUpdate(const AppUpdateInfo& info,
                                                                  const AppUpdateOptions& options) {
  requests_.Record("StartUpdate",
                   options.type == AppUpdateType::kImmediate ? "immediate" : "flexible");
  auto request = std::make_shared<AppUpdateRequest>();
  // Judged by the info the caller passes, not by availability_, so info from a failed request
  // (kUnknown) is refused. The refusal is done on return, without waiting for an answer.
  if (info.availability != UpdateAvailability::kUpdateAvailable) {
    request->status_ = AppUpdateStatus::kFailed;
    request->done_ = true;
    return request;
  }
  Advance(request, 0);
  return request;
}

// One status a frame; done after the last.
void AppUpdateService::Advance(std::shared_ptr<AppUpdateRequest> request, size_t step) {
  // The weak pointer expires with the service, and the callback then returns before touching
  // flow_; the request stays not done.
  context_.Answer([this, alive = std::weak_ptr<bool>(alive_), request, step] {
    if (alive.expired())
      return;
    // With the default three statuses, steps 0 to 2 set one each and the callback for step 3 only
    // marks the request done. An empty flow is done at step 0, still kPending.
    if (step < flow_.size()) {
      request->status_ = flow_[step];
      Advance(request, step + 1);
      return;
    }
    request->done_ = true;
  });
}

std::shared_ptr<AsyncOperation> AppUpdateService::RequestCompletion() {
  requests_.Record("CompleteUpdate");
  auto operation = std::make_shared<AsyncOperation>();
  context_.Answer([operation] { operation->done_ = true; });
  return operation;
}

}  // namespace engine::services
