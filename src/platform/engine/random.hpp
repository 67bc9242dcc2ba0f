// Seeded random streams. Range(int a, int b) excludes b; Range(float a, float b) includes both
// ends. Tests can script the next values a stream returns.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : generator_(seed) {}

  void Seed(uint64_t seed);
  int Range(int min_inclusive, int max_exclusive);
  float Range(float min_inclusive, float max_inclusive);
  float value();  // in [0, 1]

  // Scripted values are returned first, in order, by the matching kind of call (clamped into
  // the asked range).
  void ScriptInts(std::initializer_list<int> values) {
    scripted_ints_.insert(scripted_ints_.end(), values);
  }
  void ScriptFloats(std::initializer_list<float> values) {
    scripted_floats_.insert(scripted_floats_.end(), values);
  }
  void ClearScript();

 private:
  std::mt19937_64 generator_;
  std::deque<int> scripted_ints_;
  std::deque<float> scripted_floats_;
};

}  // namespace engine
