/*
 * Drives the app update service as a game would: create a manager, ask for update info, start the
 * update, complete it. Each request returns an operation that is polled with IsDone and moves on
 * when the harness steps. The platform given to the harness decides whether a store answers, and
 * the service's setters script what it says.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

TEST(AppUpdateTest, OutsideAndroidThereIsNoStoreToAsk) {
  testing::Harness h;
  std::unique_ptr<AppUpdateManager> manager = h.services().app_update().CreateManager();
  auto info = manager->GetAppUpdateInfo();
  // Even an error is not ready at once; it arrives with the next step.
  EXPECT_FALSE(info->IsDone());
  h.step();
  ASSERT_TRUE(info->IsDone());
  EXPECT_EQ(info->Error(), AppUpdateErrorCode::kErrorApiNotAvailable);
}

TEST(AppUpdateTest, OnAndroidNoUpdateUnlessOneIsOut) {
  testing::Harness h({.platform = RuntimePlatform::kAndroid});
  std::unique_ptr<AppUpdateManager> manager = h.services().app_update().CreateManager();
  auto info = manager->GetAppUpdateInfo();
  // With nothing scripted the request itself succeeds and reports that no update is available,
  // unlike the error given outside Android.
  h.step();
  EXPECT_EQ(info->Error(), AppUpdateErrorCode::kNoError);
  EXPECT_EQ(info->GetResult().availability, UpdateAvailability::kUpdateNotAvailable);
}

TEST(AppUpdateTest, TheImmediateFlowPassesItsStatusesOneAFrame) {
  testing::Harness h({.platform = RuntimePlatform::kAndroid});
  AppUpdateService& service = h.services().app_update();
  service.set_availability(UpdateAvailability::kUpdateAvailable);
  service.set_update_flow({AppUpdateStatus::kDownloading, AppUpdateStatus::kDownloaded});
  std::unique_ptr<AppUpdateManager> manager = service.CreateManager();
  auto info = manager->GetAppUpdateInfo();
  h.step();
  ASSERT_EQ(info->GetResult().availability, UpdateAvailability::kUpdateAvailable);
  auto update =
      manager->StartUpdate(info->GetResult(), AppUpdateOptions::ImmediateAppUpdateOptions());
  std::vector<AppUpdateStatus> seen;
  // Samples the status after each step, including the one that finishes the operation.
  while (!update->IsDone()) {
    h.step();
    seen.push_back(update->Status());
  }
  // Two scripted statuses take two steps, and a third step marks the operation done with its last
  // status unchanged, so kDownloaded is seen twice.
  EXPECT_EQ(seen, (std::vector<AppUpdateStatus>{AppUpdateStatus::kDownloading,
                                                AppUpdateStatus::kDownloaded,
                                                AppUpdateStatus::kDownloaded}));
  auto completion = manager->CompleteUpdate();
  h.step();
  EXPECT_TRUE(completion->IsDone());
  // The log holds the calls in order, and polling adds nothing to it.
  EXPECT_EQ(service.requests().Calls(),
            (std::vector<std::string>{"CreateManager", "GetAppUpdateInfo", "StartUpdate",
                                      "CompleteUpdate"}));
}

}  // namespace
}  // namespace engine::services
