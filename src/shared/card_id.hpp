// Card ids: colour and suit letters, a hyphen and the rank, e.g. "bC-1", "rH-10", "rD-Q". The same
// string names the card object and its face image. Totals and the count read only the rank.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Suits and ranks in deck order.
inline constexpr std::array<std::string_view, 4> kSuitPrefixes{"bC", "rH", "rD", "bS"};
inline constexpr std::array<std::string_view, 13> kRanks{"1", "2", "3",  "4", "5", "6", "7",
                                                         "8", "9", "10", "J", "Q", "K"};

// One deck: "bC-1" .. "bC-K", then "rH", "rD", "bS".
const std::array<std::string, 52>& DeckOrder();

// The rank: the text after the first hyphen ("10" for "bC-10"); empty when there is no hyphen.
std::string_view RankOf(std::string_view card_id);

// The id cut at its hyphens: {"bS", "5"} for "bS-5" (what the split's pair test keeps).
std::vector<std::string> SplitCardId(std::string_view card_id);

// True for exactly the 52 ids of a deck.
bool IsCardId(std::string_view text);

// "J", "Q", "K" 10; "1" (the ace) 1; "2".."10" their number. An unknown rank is logged and
// counts 0, so a stray id never crashes a total.
int RankValue(std::string_view rank);
int CardValue(std::string_view card_id);

// The ace is the only rank that makes a hand soft.
bool IsAce(std::string_view card_id);

}  // namespace velmora
