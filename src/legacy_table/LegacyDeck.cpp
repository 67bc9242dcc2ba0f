/*
 * Builds card-id lists: a fixed one in set order, and the full shoe a reshuffle swaps in.
 */
#include "legacy_table/LegacyDeck.hpp"

#include "shared/shoe.hpp"

namespace velmora {

std::vector<std::string> LegacyStartDeck() {
  std::vector<std::string> deck{"bC-5", "bC-2", "bC-K", "bC-4", "bC-1", "bC-6", "bC-3"};
  // Totals 7 + 6 + 1 + 6 = 20 cards, 13 of them "bC-1".
  deck.insert(deck.end(), 6, "bC-1");
  deck.push_back("bC-3");
  deck.insert(deck.end(), 6, "bC-1");
  return deck;
}

std::vector<std::string> LegacyFreshDeck() {
  return FullShoe(1);
}

}  // namespace velmora
