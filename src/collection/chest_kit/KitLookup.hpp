// The kit's look-up by index: -1 picks a random entry on the game's stream.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"

namespace chest_kit {

template <class T>
const T* EntryAt(const std::vector<T>& entries, int index, engine::Random& random,
                 const char* what) {
  const int count = static_cast<int>(entries.size());
  if (index == -1 && count > 0)
    index = random.Range(0, count);
  if (index < 0 || index >= count) {
    engine::Log::Warning(std::string("There is no ") + what + " " + std::to_string(index) +
                         " among " + std::to_string(count) + "; nothing is taken");
    return nullptr;
  }
  return &entries[static_cast<size_t>(index)];
}

}  // namespace chest_kit
