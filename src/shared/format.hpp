// Number and time texts, independent of the machine's locale: they always read as en-US.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// How "###,###,###" shows 0: the balance labels show "0", the stake labels and count-ups an
// empty text.
enum class ZeroText { kDigit, kEmpty };

// Thousands separated by ",": 1234567 -> "1,234,567", -1234 -> "-1,234".
std::string FormatMoney(int32_t amount, ZeroText zero);

// A float in the shortest text that reads back as the same float: "1.5", "-0.3", "2", "0.1".
// Layout as the general format: positional while the decimal exponent is -5 < e < 9
// ("123456792", "0.0001"), else scientific with "E", a sign and at least two exponent digits
// ("1E+10", "1.5E-05"). Negative zero reads "0"; "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);

// A countdown span as "hh:mm:ss": the hours within a day (days are dropped, so 25 h reads
// "01:00:00"), the seconds truncated. A negative span shows its magnitude without a sign.
std::string FormatCountdown(int64_t span_ticks);
std::string FormatCountdownSeconds(int64_t seconds);

}  // namespace velmora
