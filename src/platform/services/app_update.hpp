// The in-app update service: a manager that asks for the app's update information, runs the
// immediate update flow and completes it. Each request is an operation the caller polls
// (IsDone) frame by frame; the service moves it forward at the start of frames.
//
// Outside Android there is no store to ask: the information request fails. On Android it
// reports no update unless a test scripts one, with the flow's statuses, one a frame.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;

enum class UpdateAvailability {
  kUnknown,
  kUpdateNotAvailable,
  kUpdateAvailable,
  kDeveloperTriggeredUpdateInProgress
};
enum class AppUpdateStatus {
  kUnknown,
  kPending,
  kDownloading,
  kDownloaded,
  kInstalling,
  kInstalled,
  kFailed,
  kCanceled
};
enum class AppUpdateErrorCode {
  kNoError,
  kErrorUnknown,
  kErrorApiNotAvailable,
  kErrorUpdateFailed
};
std::string_view ToString(AppUpdateStatus status);

enum class AppUpdateType { kFlexible, kImmediate };
struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::kFlexible;
  bool allow_asset_pack_deletion = false;
  static AppUpdateOptions ImmediateAppUpdateOptions(bool allow_asset_pack_deletion = false) {
    return {AppUpdateType::kImmediate, allow_asset_pack_deletion};
  }
};

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::kUnknown;
  int available_version_code = 0;
};

// A request in flight; done once the service has answered it.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }

 private:
  friend class AppUpdateService;
  bool done_ = false;
};

class AppUpdateInfoOperation : public AsyncOperation {
 public:
  AppUpdateErrorCode Error() const { return error_; }
  const AppUpdateInfo& GetResult() const { return info_; }

 private:
  friend class AppUpdateService;
  AppUpdateErrorCode error_ = AppUpdateErrorCode::kNoError;
  AppUpdateInfo info_;
};

class AppUpdateRequest : public AsyncOperation {
 public:
  AppUpdateStatus Status() const { return status_; }

 private:
  friend class AppUpdateService;
  AppUpdateStatus status_ = AppUpdateStatus::kPending;
};

class AppUpdateService;

class AppUpdateManager {
 public:
  explicit AppUpdateManager(AppUpdateService& service) : service_(service) {}
  std::shared_ptr<AppUpdateInfoOperation> GetAppUpdateInfo();
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                const AppUpdateOptions& options);
  std::shared_ptr<AsyncOperation> CompleteUpdate();

 private:
  AppUpdateService& service_;
};

class AppUpdateService {
 public:
  explicit AppUpdateService(ServiceContext& context);
  ~AppUpdateService();
  AppUpdateService(const AppUpdateService&) = delete;
  AppUpdateService& operator=(const AppUpdateService&) = delete;

  std::unique_ptr<AppUpdateManager> CreateManager();

  // --- for tests
  // What the information request reports on Android (no update unless set).
  void set_availability(UpdateAvailability availability) { availability_ = availability; }
  void set_info_error(AppUpdateErrorCode error) { info_error_ = error; }
  // The statuses the update request passes through, one a frame, before it is done.
  void set_update_flow(std::vector<AppUpdateStatus> statuses) { flow_ = std::move(statuses); }
  const RequestLog& requests() const { return requests_; }

 private:
  friend class AppUpdateManager;
  std::shared_ptr<AppUpdateInfoOperation> RequestInfo();
  std::shared_ptr<AppUpdateRequest> RequestUpdate(const AppUpdateInfo& info,
                                                  const AppUpdateOptions& options);
  std::shared_ptr<AsyncOperation> RequestCompletion();
  void Advance(std::shared_ptr<AppUpdateRequest> request, size_t step);

  ServiceContext& context_;
  UpdateAvailability availability_ = UpdateAvailability::kUpdateNotAvailable;
  AppUpdateErrorCode info_error_ = AppUpdateErrorCode::kNoError;
  std::vector<AppUpdateStatus> flow_{AppUpdateStatus::kPending, AppUpdateStatus::kDownloading,
                                     AppUpdateStatus::kDownloaded};
  RequestLog requests_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine::services
