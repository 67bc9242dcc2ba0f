/*
 * Builds display text digit by digit, so separators, points and signs are fixed here and no locale
 * is consulted. The money and countdown functions share Magnitude, which lets them work on
 * unsigned values and deal with the sign separately. FormatFloat takes the shortest digits from
 * to_chars and lays them out again in its own style.
 */
#include "shared/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "shared/ticks.hpp"

namespace velmora {
namespace {

// Magnitude of a signed value without overflowing on the minimum.
uint64_t Magnitude(int64_t value) {
  // Unsigned negation wraps, so the 64-bit minimum gives 9223372036854775808, where -value would
  // overflow.
  return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string CountdownText(uint64_t seconds) {
  char buffer[16];
  // 3723 seconds gives 1, 2 and 3: "01:02:03". The remainders hold each field to two digits, so
  // the text always fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600 % 24),
                static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
  return buffer;
}

}  // namespace

std::string FormatMoney(int32_t amount, ZeroText zero) {
  if (amount == 0) {
    return zero == ZeroText::kDigit ? "0" : "";
  }
  const std::string digits = std::to_string(Magnitude(amount));
  std::string text = amount < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to write are a multiple of three: 1234567 gets them at
    // i = 1 (6 left) and i = 4 (3 left). The i > 0 test stops 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += ',';
    }
    text += digits[i];
  }
  return text;
}

std::string FormatFloat(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-Infinity" : "Infinity";
  }
  // Negative zero compares equal to zero, so it leaves here before a sign is added.
  if (value == 0.0f) {
    return "0";
  }
  // Shortest round-trip digits, as "d.ddde+XX".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') {
      digits += c;
    }
  }
  int exponent = 0;
  const std::string_view exp_text = sci.substr(e_pos + 1);
  // from_chars accepts a leading "-" but not a "+", so the plus is skipped by hand.
  std::from_chars(exp_text.data() + (exp_text[0] == '+' ? 1 : 0), exp_text.data() + exp_text.size(),
                  exponent);

  std::string text = value < 0 ? "-" : "";
  // Digits before the decimal point in positional form.
  const int scale = exponent + 1;
  constexpr int kMaxPositionalDigits = 9;  // single precision's round-trip digits
  // 0.0001 has exponent -4 and scale -3 and stays positional; 0.000015 has scale -4 and becomes
  // "1.5E-05".
  if (scale > kMaxPositionalDigits || scale < -3) {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    char exp_buffer[16];
    std::snprintf(exp_buffer, sizeof exp_buffer, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    text += exp_buffer;
    return text;
  }
  const int count = static_cast<int>(digits.size());
  // Three layouts: 0.05 (digits 5, scale -1) gains a zero after the point, 1200 (digits 12, scale
  // 4) gains two at the end, and 12.5 (digits 125, scale 2) is split by the point.
  if (scale <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-scale), '0');
    text += digits;
  } else if (scale >= count) {
    text += digits;
    text.append(static_cast<std::size_t>(scale - count), '0');
  } else {
    text.append(digits, 0, static_cast<std::size_t>(scale));
    text += '.';
    text.append(digits, static_cast<std::size_t>(scale));
  }
  return text;
}

std::string FormatCountdown(int64_t span_ticks) {
  return CountdownText(Magnitude(span_ticks) / static_cast<uint64_t>(kTicksPerSecond));
}

std::string FormatCountdownSeconds(int64_t seconds) {
  return CountdownText(Magnitude(seconds));
}

}  // namespace velmora
