// A slider between a minimum and a maximum, with change listeners. Every way of setting the
// value clamps it to the range (and rounds it for whole numbers); listeners hear only a real
// change, and `SetValueWithoutNotify` tells nobody.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace engine {

class Slider : public Behaviour {
 public:
  float min_value() const { return min_value_; }
  float max_value() const { return max_value_; }
  // A reversed range is swapped (logged); the value is constrained to the new range.
  void set_range(float min_value, float max_value);
  bool whole_numbers() const { return whole_numbers_; }
  // Turning whole numbers on rounds the value (and the range ends) at once.
  void set_whole_numbers(bool value);
  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); listeners hear a change. NaN is ignored (logged).
  void set_value(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum (0 when the range is a single point).
  float normalized_value() const;
  void set_normalized_value(float value);

  // Listeners hear the new value, in the order added, from a copy (one may add another).
  void AddListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listener_count() const { return listeners_.size(); }

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  bool interactable_ = true;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
