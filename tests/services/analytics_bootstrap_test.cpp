/*
 * Checks what the bootstrap does with the result of the analytics dependency check: keep the app,
 * log the failure, or drop the answer once its scene is gone. Check loads the scene, steps once so
 * the request goes out, and waits for it to finish. The answer reaches the component only on the
 * following step, so the tests step again before looking.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"
#include "services/AnalyticsBootstrap.hpp"

namespace velmora {
namespace {

namespace gs = engine::services;

class AnalyticsBootstrapTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  // Set whenever the Bootstrap scene is built and never cleared, so it must not be used after
  // another scene loads.
  AnalyticsBootstrap* bootstrap = nullptr;

  void SetUp() override {
    h.engine().RegisterScene("Bootstrap", 41, [this](engine::Engine& engine) {
      bootstrap = engine.CreateObject("AnalyticsBootstrap")->AddComponent<AnalyticsBootstrap>();
    });
  }
  // Opens the scene and lets the check run to its answer.
  void Check() {
    ASSERT_TRUE(h.load_scene("Bootstrap"));
    h.step();  // Start asks
    h.services().analytics().WaitForChecks();
  }
};

TEST_F(AnalyticsBootstrapTest, APassedCheckKeepsTheDefaultApp) {
  Check();
  // The check has finished, but its answer is not delivered before the next step.
  EXPECT_FALSE(bootstrap->app.has_value());
  h.step();
  ASSERT_TRUE(bootstrap->app.has_value());
  EXPECT_EQ(bootstrap->app->name, "[DEFAULT]");
  EXPECT_NE(h.log_text().find("Analytics 초기화 완료"), std::string::npos);
}

TEST_F(AnalyticsBootstrapTest, AFailedCheckLogsItsStatusAndEventsStillGo) {
  // Has to be queued before Check, which sends the request and waits it out.
  h.services().analytics().check_script().Then({gs::DependencyStatus::kUnavailableUpdateRequired});
  Check();
  h.step();
  EXPECT_FALSE(bootstrap->app.has_value());
  EXPECT_NE(
      h.log_text().find("Could not resolve all Analytics dependencies: UnavailableUpdaterequired"),
      std::string::npos);
  h.services().analytics().LogEvent("Login");
  EXPECT_EQ(h.services().analytics().events().back().name, "Login");
}

TEST_F(AnalyticsBootstrapTest, AnAnswerAfterTheSceneUnloadedIsDropped) {
  Check();
  ASSERT_TRUE(h.load_scene("GameTest"));  // the bootstrap is gone before its answer
  h.step();
  EXPECT_EQ(h.log_text().find("Analytics 초기화 완료"), std::string::npos);
}

}  // namespace
}  // namespace velmora
