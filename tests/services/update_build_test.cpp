#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/updateBuild.hpp"

namespace velmora {
namespace {

namespace gs = engine::services;

class UpdateBuildTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  void SetUp() override {
    h.engine().RegisterScene("Update", 42, [](engine::Engine& engine) {
      engine.CreateObject("updateBuild")->AddComponent<updateBuild>();
    });
  }
  // The update lines of the log, in order.
  std::vector<std::string> Lines() {
    // Keeps a line that contains the Korean word for update, equals the load message or starts
    // with the English result. Other engine output is dropped, so tests can compare the whole list
    // exactly.
    std::vector<std::string> lines;
    std::istringstream log(h.log_text());
    for (std::string line; std::getline(log, line);) {
      if (line.find("업데이트") != std::string::npos || line == "전처리기 로드" ||
          line.rfind("Update finished", 0) == 0)
        lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(UpdateBuildTest, OutsideAndroidItOnlySaysItLoaded) {
  // No platform is set, so the harness default applies, which is not Android.
  ASSERT_TRUE(h.load_scene("Update"));
  h.advance(3.0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"전처리기 로드"});
  EXPECT_EQ(h.services().app_update().requests().Calls().size(), 0u);
}

TEST_F(UpdateBuildTest, OnAndroidWithNoUpdateItAsksOnceASecondAfterCreation) {
  h.set_platform(engine::RuntimePlatform::kAndroid);
  ASSERT_TRUE(h.load_scene("Update"));
  // Just short of one second, so nothing may have been asked yet. The next advance brings the
  // clock to 2.95 s, enough for a repeated request to show up as an extra line.
  h.advance(0.95);
  EXPECT_EQ(h.services().app_update().requests().Count("GetAppUpdateInfo"), 0);
  h.advance(2.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"전처리기 로드", "업데이트들어옴"}));
  EXPECT_EQ(h.services().app_update().requests().Count("StartUpdate"), 0);
}

TEST_F(UpdateBuildTest, AnAvailableUpdateRunsTheImmediateFlowToItsEnd) {
  h.set_platform(engine::RuntimePlatform::kAndroid);
  gs::AppUpdateService& service = h.services().app_update();
  service.set_availability(gs::UpdateAvailability::kUpdateAvailable);
  // The statuses the flow passes through. Three of them give a single in-progress line, then the
  // completion line and the final result.
  service.set_update_flow({gs::AppUpdateStatus::kPending, gs::AppUpdateStatus::kDownloading,
                           gs::AppUpdateStatus::kDownloaded});
  ASSERT_TRUE(h.load_scene("Update"));
  h.advance(2.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"전처리기 로드", "업데이트들어옴", "업데이트 진행중",
                                               "업데이트 완료", "Update finished: Downloaded"}));
  EXPECT_EQ(service.requests().Subjects("StartUpdate"), std::vector<std::string>{"immediate"});
  // Reaching Downloaded is not the end: the component must also ask the service to complete the
  // update, and do so once.
  EXPECT_EQ(service.requests().Count("CompleteUpdate"), 1);
}

}  // namespace
}  // namespace velmora
