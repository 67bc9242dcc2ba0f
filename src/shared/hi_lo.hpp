// The Hi-Lo card count: every card seen adds its tag to the table's running count, and the table
// shows the true count, the running count per whole deck left in the shoe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// "2".."6" +1; "7".."9" 0; "10", "J", "Q", "K" and the ace "1" -1. Any other rank adds nothing.
int HiLoTagOfRank(std::string_view rank);
int HiLoTag(std::string_view card_id);

struct TrueCount {
  float score;       // running count / whole decks left, before rounding
  float shown;       // rounded down (toward minus infinity) to one decimal
  std::string text;  // `shown` in en-US float text: "1.5", "-0.3", "2"
};

// Whole decks = cards / 52 in integer division. Everything after that is single precision, as the
// shown value has always been computed, so 7 with 260 cards shows "1.4" and not "1.3". Below one
// whole deck the count is divided by one deck instead of zero.
TrueCount ComputeTrueCount(int running_count, std::size_t shoe_cards);

}  // namespace velmora
