// UTC ticks: 100 ns counted from midnight at the start of 1 January of year 1 (proleptic
// Gregorian), the form in which timer starts are stored as decimal text.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace velmora {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 UTC

// Rounds down to whole ticks.
int64_t TicksFromTimePoint(std::chrono::system_clock::time_point time);

// The system clock covers only about 1678 to 2262; ticks outside that range (tick 0 among them)
// are logged and clamped to the clock's earliest or latest point. Keep arithmetic in ticks.
std::chrono::system_clock::time_point TimePointFromTicks(int64_t ticks);

// A signed 64-bit decimal: optional surrounding white space and one leading "+" or "-". Empty
// text, other characters and values beyond 64 bits give no value.
std::optional<int64_t> TryParseInt64(std::string_view text);

// A stored timestamp: text that does not parse reads as tick 0, with a log line.
int64_t ParseTicks(std::string_view text);

// Plain decimal, no separators: the stored form.
std::string TicksText(int64_t ticks);

}  // namespace velmora
