/*
 * Pins the exact text made from money, floats and countdowns. Tables pair inputs with expected
 * strings, with the integer extremes among them, because the magnitude of a minimum does not fit
 * its own type.
 */
#include "shared/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "shared/ticks.hpp"

namespace velmora {
namespace {

TEST(FormatTest, MoneyGroupsThousands) {
  // The sign does not count towards a group of three: -999 stays without a comma, while -1234 gets
  // one.
  const std::pair<int32_t, const char*> cases[] = {
      {5, "5"},
      {999, "999"},
      {1000, "1,000"},
      {250000, "250,000"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
      {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
  };
  // The zero style may change the text of zero only, so both styles must agree on these amounts.
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(FormatMoney(amount, ZeroText::kDigit), text) << amount;
    EXPECT_EQ(FormatMoney(amount, ZeroText::kEmpty), text) << amount;
  }
}

TEST(FormatTest, MoneyZeroHasTwoForms) {
  EXPECT_EQ(FormatMoney(0, ZeroText::kDigit), "0");
  EXPECT_EQ(FormatMoney(0, ZeroText::kEmpty), "");
}

TEST(FormatTest, FloatIsTheShortestRoundTripText) {
  // The text has just enough digits to read back as the same float: 1/3 needs eight, and 123456789
  // comes out as 123456790. Exponents take over by 1e9 upwards and by 0.00001 downwards; negative
  // zero loses its sign.
  const std::pair<float, const char*> cases[] = {
      {1.5f, "1.5"},
      {-0.3f, "-0.3"},
      {2.0f, "2"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {2.3f, "2.3"},
      {1.0f / 3.0f, "0.33333334"},
      {100.0f, "100"},
      {16777216.0f, "16777216"},
      {123456789.0f, "123456790"},
      {1e8f, "100000000"},
      {1e9f, "1E+09"},
      {1e10f, "1E+10"},
      {-1.5e10f, "-1.5E+10"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {0.0001f, "0.0001"},
      {0.00012f, "0.00012"},
      {0.00001f, "1E-05"},
      {1.5e-7f, "1.5E-07"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatFloat(value), text);
  }
}

TEST(FormatTest, CountdownShowsHoursWithinTheDayAndTruncatesSeconds) {
  // Whole days and the sign are dropped: 25 hours leaves 01:00:00. One tick short of 20 minutes
  // still reads 19:59, as fractions are cut, not rounded.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00:00"},
      {29 * kTicksPerSecond + 9'999'999, "00:00:29"},
      {20 * kTicksPerMinute - 1, "00:19:59"},
      {kTicksPerDay - kTicksPerSecond / 2, "23:59:59"},
      {kTicksPerDay, "00:00:00"},
      {25 * kTicksPerHour, "01:00:00"},
      {-(29 * kTicksPerSecond + 5'000'000), "00:00:29"},
      {std::numeric_limits<int64_t>::min(), "02:48:05"},
  };
  for (const auto& [span, text] : cases) {
    EXPECT_EQ(FormatCountdown(span), text) << span;
  }
}

TEST(FormatTest, CountdownFromSeconds) {
  // 90061 is 86400 + 3600 + 60 + 1: the day goes, and one hour, one minute and one second remain.
  const std::pair<int64_t, const char*> cases[] = {
      {59, "00:00:59"},    {3600, "01:00:00"}, {86399, "23:59:59"},
      {90061, "01:01:01"}, {-61, "00:01:01"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(FormatCountdownSeconds(seconds), text) << seconds;
  }
}

}  // namespace
}  // namespace velmora
