/*
 * Converts between the system clock, tick counts and stored text. A time is stored through
 * TicksFromTimePoint and TicksText, and read back through ParseTicks and TimePointFromTicks. Both
 * clock conversions shift by kUnixEpochTicks, because the clock counts from 1970. TryParseInt64
 * reports bad text to its caller without logging, while ParseTicks logs it and substitutes a
 * value.
 */
#include "shared/ticks.hpp"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/engine/log.hpp"

namespace velmora {
namespace {

using Clock = std::chrono::system_clock;

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int64_t TicksFromTimePoint(Clock::time_point time) {
  // floor matters before 1970: 50 ns before the epoch becomes tick -1 relative to it, where a
  // plain cast would cut it to 0.
  return std::chrono::floor<TickDuration>(time.time_since_epoch()).count() + kUnixEpochTicks;
}

Clock::time_point TimePointFromTicks(int64_t ticks) {
  using Unit = Clock::duration;
  // Range of the clock in ticks since 1970, rounded inward so converting back cannot overflow.
  constexpr int64_t kMinSinceEpoch = std::chrono::ceil<TickDuration>(Unit::min()).count();
  constexpr int64_t kMaxSinceEpoch = std::chrono::floor<TickDuration>(Unit::max()).count();
  // The first test keeps the subtraction from overflowing.
  if (ticks < std::numeric_limits<int64_t>::min() + kUnixEpochTicks ||
      ticks - kUnixEpochTicks < kMinSinceEpoch) {
    engine::Log::Warning("Ticks " + std::to_string(ticks) +
                         " are before the clock's range; using its earliest time.");
    return Clock::time_point::min();
  }
  const int64_t since_epoch = ticks - kUnixEpochTicks;
  if (since_epoch > kMaxSinceEpoch) {
    engine::Log::Warning("Ticks " + std::to_string(ticks) +
                         " are past the clock's range; using its latest time.");
    return Clock::time_point::max();
  }
  // Both range tests have passed, so scaling to the clock's unit cannot overflow.
  return Clock::time_point(std::chrono::duration_cast<Unit>(TickDuration(since_epoch)));
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsWhiteSpace(text.back())) {
    text.remove_suffix(1);
  }
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) {
    text.remove_prefix(1);
  }
  // from_chars reads a "-" itself; after a "+" only a digit may follow.
  const bool digit_first = !text.empty() && text.front() >= '0' && text.front() <= '9';
  // This refuses "+-5", which from_chars would otherwise read as -5 once the plus is gone. A lone
  // "-" gets through and fails in from_chars.
  if (!digit_first && (plus || text.empty() || text.front() != '-')) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects trailing characters: "12a" parses as 12 but stops at the "a".
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// A stored "0" and unreadable text both give 0; use TryParseInt64 where the difference matters.
int64_t ParseTicks(std::string_view text) {
  if (const auto value = TryParseInt64(text)) {
    return *value;
  }
  engine::Log::Warning("Timestamp \"" + std::string(text) + "\" is not a tick count; reading 0.");
  return 0;
}

std::string TicksText(int64_t ticks) {
  return std::to_string(ticks);
}

}  // namespace velmora
