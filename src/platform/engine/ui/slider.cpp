/*
 * Keeps a value inside a range and tells listeners when it moves. The public setters all end in
 * Set, which rejects NaN, runs Constrain, stores the result and then calls the listeners. Changing
 * the range or the whole-number mode sends the current value through Set again, so it fits the new
 * rules at once.
 */
#include "platform/engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace engine {

void Slider::set_range(float min_value, float max_value) {
  if (std::isnan(min_value) || std::isnan(max_value)) {
    Log::Warning("Slider '" + game_object().name() +
                 "': a range end is not a number; range unchanged.");
    return;
  }
  if (min_value > max_value) {
    Log::Warning("Slider '" + game_object().name() + "': minimum above maximum; swapped.");
    std::swap(min_value, max_value);
  }
  min_value_ = min_value;
  max_value_ = max_value;
  // Narrowing 0..1 to 0..0.5 with the value at 0.8 stores 0.5 and notifies; a range that still
  // holds the value stays silent.
  Set(value_, true);
}

void Slider::set_whole_numbers(bool value) {
  if (whole_numbers_ == value)
    return;
  whole_numbers_ = value;
  Set(value_, true);
}

float Slider::Constrain(float value) const {
  value = std::clamp(value, min_value_, max_value_);
  if (!whole_numbers_)
    return value;
  // The nearest whole number inside the range (a range holding none keeps the nearest one).
  float whole = std::round(value);
  // With a range of 0.4..2 and a value of 0.4, rounding gives 0, below the minimum, so 1 is taken.
  if (whole < min_value_ && whole + 1.0f <= max_value_)
    whole += 1.0f;
  if (whole > max_value_ && whole - 1.0f >= min_value_)
    whole -= 1.0f;
  return whole;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    Log::Warning("Slider '" + game_object().name() + "': value is not a number; value unchanged.");
    return;
  }
  const float constrained = Constrain(value);
  // The constrained value is compared, so asking for 5 on a 0..1 slider already at 1 is no change.
  if (constrained == value_)
    return;
  value_ = constrained;
  if (!notify)
    return;
  const std::vector<std::function<void(float)>> listeners = listeners_;
  for (const auto& listener : listeners)
    listener(constrained);
}

void Slider::set_value(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::normalized_value() const {
  const float span = max_value_ - min_value_;
  if (span <= 0.0f)
    return 0.0f;
  return (value_ - min_value_) / span;
}

void Slider::set_normalized_value(float value) {
  if (std::isnan(value)) {
    Set(value, true);  // logs
    return;
  }
  Set(min_value_ + (max_value_ - min_value_) * std::clamp(value, 0.0f, 1.0f), true);
}

}  // namespace engine
