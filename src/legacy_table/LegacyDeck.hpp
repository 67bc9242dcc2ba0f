// The practice table's deck: every visit starts from the same 20 cards, and a reshuffle brings one
// deck in deck order. Nothing of it is stored.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// The 20 ids the table starts every visit with, in draw order.
std::vector<std::string> LegacyStartDeck();

// One deck in deck order (52 ids).
std::vector<std::string> LegacyFreshDeck();

}  // namespace velmora
