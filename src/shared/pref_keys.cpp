/*
 * Joins fixed text and a decimal number into storage keys; ShoeKey(2) must keep giving the same
 * text as kCardDeck2.
 */
#include "shared/pref_keys.hpp"

namespace velmora::keys {

std::string ShoeKey(int stage) {
  return "carddeck" + std::to_string(stage);
}

std::string RunningCountKey(int stage) {
  return "CardCountingValue" + std::to_string(stage);
}

std::string BoxRemainingKey(int tier) {
  return "box" + std::to_string(tier) + "Remaining";
}

std::string SetCompletedKey(int position) {
  return "Set_" + std::to_string(position) + "_Completed";
}

}  // namespace velmora::keys
