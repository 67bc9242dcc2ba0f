/*
 * Checks which log lines the debug console shows and how it opens and closes. Its text comes from
 * the log capture, or from the log file when there is no capture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

TEST(DebugConsoleTest, ShowsTheTailOfTheLog) {
  testing::Harness h;
  for (int i = 0; i < 60; ++i)
    Log::Info("line " + std::to_string(i));
  DebugConsole& console = h.services().debug_console();
  console.Open();
  ASSERT_TRUE(console.is_open());
  const std::string body = h.text("DebugConsole/Panel/Body");
  EXPECT_EQ(body.find("line 19\n"), std::string::npos);
  EXPECT_NE(body.find("line 20\n"), std::string::npos);
  EXPECT_NE(body.find("line 59\n"), std::string::npos);

  Log::Info("later");
  // Opening it again while open refreshes the text.
  console.Open();
  EXPECT_NE(h.text("DebugConsole/Panel/Body").find("later"), std::string::npos);
  ASSERT_TRUE(h.click("DebugConsole/Panel/Close"));
  h.step();
  EXPECT_FALSE(console.is_open());
}

TEST(DebugConsoleTest, WithoutACaptureItReadsTheLogFileAndCutsLongLines) {
  testing::Harness h;
  {
    std::ofstream file(h.data_dir() / "velmora.log");
    file << "first\n" << std::string(80, 'x') << "\n";
  }
  Log::clear_capture();
  // Capture is a setting shared by the whole process, so it is turned back on before the check.
  Log::set_capture_enabled(false);
  const std::vector<std::string> tail = h.services().debug_console().Tail();
  Log::set_capture_enabled(true);
  // The 80 characters are cut to 56 plus three dots, 59 in all.
  EXPECT_EQ(tail, (std::vector<std::string>{"first", std::string(56, 'x') + "..."}));
}

}  // namespace
}  // namespace engine::services
