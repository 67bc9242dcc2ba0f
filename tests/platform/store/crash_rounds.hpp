// What the crash test's writer stores in round i, and how the test reads a round back.
// Shared by tests/support/store_writer_main.cpp (the writer) and crash_safety_test.cpp.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/storage.hpp"

namespace crash_rounds {

inline constexpr const char* kRoundKey = "round";
inline constexpr const char* kListKey = "shoe";
inline constexpr int kIntKeys = 7;
inline constexpr int kFloatKeys = 6;
inline constexpr int kStringKeys = 6;  // with the round key: 20 keys per Save

inline std::string IntKey(int k) {
  return "count" + std::to_string(k);
}
inline std::string FloatKey(int k) {
  return "volume" + std::to_string(k);
}
inline std::string StringKey(int k) {
  return "name" + std::to_string(k);
}

inline int IntValue(int round, int k) {
  return round * 100 + k;
}
inline float FloatValue(int round, int k) {
  return static_cast<float>(round) + 0.25f * k;
}
inline std::string StringValue(int round, int k) {
  return "기록 " + std::to_string(round) + "-" + std::to_string(k);
}

inline std::vector<std::string> ListValue(int round) {
  std::vector<std::string> list;
  for (int j = 0; j < 3 + round % 5; ++j) {
    list.push_back(std::to_string(round) + "-카드-" + std::to_string(j));
  }
  return list;
}

inline void SetRound(engine::PreferenceStore& prefs, int round) {
  prefs.SetInt(kRoundKey, round);
  for (int k = 0; k < kIntKeys; ++k)
    prefs.SetInt(IntKey(k), IntValue(round, k));
  for (int k = 0; k < kFloatKeys; ++k)
    prefs.SetFloat(FloatKey(k), FloatValue(round, k));
  for (int k = 0; k < kStringKeys; ++k)
    prefs.SetString(StringKey(k), StringValue(round, k));
}

// The round the preference keys hold (0 before the first Save), or nothing when they do not
// all belong to one round; `problem` then names the first key that disagrees.
inline std::optional<int> StoredRound(const engine::PreferenceStore& prefs, std::string& problem) {
  const bool any = prefs.HasKey(kRoundKey);
  const int round = prefs.GetInt(kRoundKey, 0);
  auto mismatch = [&](const std::string& key) {
    problem = "key \"" + key + "\" does not belong to round " + std::to_string(round);
    return std::nullopt;
  };
  for (int k = 0; k < kIntKeys; ++k) {
    if (prefs.HasKey(IntKey(k)) != any)
      return mismatch(IntKey(k));
    if (any && prefs.GetInt(IntKey(k), -1) != IntValue(round, k))
      return mismatch(IntKey(k));
  }
  for (int k = 0; k < kFloatKeys; ++k) {
    if (prefs.HasKey(FloatKey(k)) != any)
      return mismatch(FloatKey(k));
    if (any && prefs.GetFloat(FloatKey(k), -1.0f) != FloatValue(round, k)) {
      return mismatch(FloatKey(k));
    }
  }
  for (int k = 0; k < kStringKeys; ++k) {
    if (prefs.HasKey(StringKey(k)) != any)
      return mismatch(StringKey(k));
    if (any && prefs.GetString(StringKey(k)) != StringValue(round, k)) {
      return mismatch(StringKey(k));
    }
  }
  return round;
}

// The round of the stored list (0 when absent), or nothing when it is no list of any round.
inline std::optional<int> StoredListRound(const engine::SavePackage& package) {
  const std::vector<std::string> list = package.Load(kListKey, std::vector<std::string>{});
  if (list.empty())
    return package.HasKey(kListKey) ? std::nullopt : std::optional<int>(0);
  const int round = std::atoi(list.front().c_str());
  if (round <= 0 || list != ListValue(round))
    return std::nullopt;
  return round;
}

}  // namespace crash_rounds
