// The window size option: a good size is taken, and a bad one keeps the default with a warning
// that says what was wrong with it.
#include "app/options.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct WindowCase {
  std::string value;
  int width;  // 0: the default kept
  int height;
  std::string warning;  // empty: none
};

class WindowOptionTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOptionTest, TakesTheSizeOrSaysWhyNot) {
  const WindowCase& c = GetParam();
  const ParsedOptions parsed = ParseOptions({"--window", c.value});

  EXPECT_THAT(parsed.error, IsEmpty());
  EXPECT_EQ(parsed.options.window_width, c.width);
  EXPECT_EQ(parsed.options.window_height, c.height);
  if (c.warning.empty()) {
    EXPECT_THAT(parsed.warnings, IsEmpty());
  } else {
    ASSERT_EQ(parsed.warnings.size(), 1u);
    EXPECT_THAT(parsed.warnings.front(), HasSubstr(c.warning));
    EXPECT_THAT(parsed.warnings.front(), HasSubstr("using the default"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowOptionTest,
    ::testing::Values(WindowCase{"450x1100", 450, 1100, ""}, WindowCase{"90X90", 90, 90, ""},
                      WindowCase{"16384x16384", 16384, 16384, ""},
                      WindowCase{"20000x20000", 0, 0, "outside 90x90 to 16384x16384"},
                      WindowCase{"89x1000", 0, 0, "outside 90x90 to 16384x16384"},
                      WindowCase{"450x-5", 0, 0, "outside"},
                      WindowCase{"450 by 1100", 0, 0, "is not WxH"},
                      WindowCase{"450x1100x2", 0, 0, "is not WxH"},
                      WindowCase{"99999999999x10", 0, 0, "is not WxH"}));

}  // namespace
}  // namespace velmora
