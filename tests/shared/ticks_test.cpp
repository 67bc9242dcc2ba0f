/*
 * Checks the conversions between 64-bit tick counts of 100 nanoseconds, clock time points and
 * decimal text. Time points lose what is finer than a tick, and ticks the clock cannot hold are
 * clamped. Text has two readers: TryParseInt64 reports failure as an empty optional, ParseTicks
 * turns it into 0 and logs.
 */
#include "shared/ticks.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "log_capture.hpp"

namespace velmora {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TEST(TicksTest, KnownDates) {
  EXPECT_EQ(TicksFromTimePoint(sys_days{1970y / January / 1}), kUnixEpochTicks);
  EXPECT_EQ(TicksFromTimePoint(sys_days{2000y / January / 1}), 630'822'816'000'000'000);
  // The last nine digits are the 15.25 seconds: 152,500,000 ticks.
  EXPECT_EQ(TicksFromTimePoint(sys_days{2024y / February / 29} + 12h + 30min + 15s + 250ms),
            638'448'066'152'500'000);
}

TEST(TicksTest, TimePointsRoundDownToWholeTicks) {
  const system_clock::time_point epoch{};
  EXPECT_EQ(TicksFromTimePoint(epoch + 199ns), kUnixEpochTicks + 1);
  // Rounding down puts -1 ns in the tick before the epoch; cutting towards zero would give the
  // epoch itself.
  EXPECT_EQ(TicksFromTimePoint(epoch - 1ns), kUnixEpochTicks - 1);
}

TEST(TicksTest, RoundTripThroughTheClock) {
  // 123456700 ns is a whole number of ticks, so the round trip can be compared exactly.
  const system_clock::time_point time = sys_days{2031y / July / 4} + 7h + 123456700ns;
  EXPECT_EQ(TimePointFromTicks(TicksFromTimePoint(time)), time);
  EXPECT_EQ(TimePointFromTicks(kUnixEpochTicks), system_clock::time_point{});
}

TEST(TicksTest, TicksOutsideTheClockAreClampedWithALogLine) {
  // Tick 0 lies nearly two thousand years before 1970, beyond what a 64-bit nanosecond clock can
  // reach.
  const std::pair<int64_t, system_clock::time_point> cases[] = {
      {0, system_clock::time_point::min()},
      {std::numeric_limits<int64_t>::min(), system_clock::time_point::min()},
      {std::numeric_limits<int64_t>::max(), system_clock::time_point::max()},
  };
  for (const auto& [ticks, time] : cases) {
    test_support::LogCapture log;
    EXPECT_EQ(TimePointFromTicks(ticks), time) << ticks;
    EXPECT_EQ(log.line_count(), 1u);
  }
}

TEST(TicksTest, ParsesSigned64BitDecimals) {
  const std::pair<const char*, int64_t> cases[] = {
      {"0", 0},
      {"638448066152500000", 638'448'066'152'500'000},
      {"-42", -42},
      {"+42", 42},
      {"  42\t\n", 42},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(TryParseInt64(text), value) << '"' << text << '"';
  }
}

TEST(TicksTest, TextThatIsNotAnInt64ReadsAsZero) {
  // Blanks may surround a number but not split it from its sign. 9223372036854775808 is one above
  // the maximum and is refused, not clamped.
  for (const char* text :
       {"", "   ", "abc", "12x", "x12", "1 2", "1.0", "1e5", "0x10", "+", "-", "+-5", "-+5", "--5",
        "- 5", "9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
    EXPECT_EQ(TryParseInt64(text), std::nullopt) << '"' << text << '"';
    // Capture starts after the TryParseInt64 call, so the one line counted comes from ParseTicks.
    test_support::LogCapture log;
    EXPECT_EQ(ParseTicks(text), 0) << '"' << text << '"';
    EXPECT_EQ(log.line_count(), 1u);
  }
}

TEST(TicksTest, TextRoundTrip) {
  // Both extremes must survive, including the minimum, whose digits without the sign would
  // overflow.
  for (int64_t ticks : {int64_t{0}, int64_t{-1}, kUnixEpochTicks,
                        std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    EXPECT_EQ(ParseTicks(TicksText(ticks)), ticks);
  }
  EXPECT_EQ(TicksText(638'448'066'152'500'000), "638448066152500000");
}

}  // namespace
}  // namespace velmora
