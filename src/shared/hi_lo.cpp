/*
 * Gives each card rank its count tag and turns a running count into a per-deck figure with its
 * text. No state is kept: the caller sums the tags and passes the total in.
 */
#include "shared/hi_lo.hpp"

#include <algorithm>
#include <cmath>

#include "shared/card_id.hpp"
#include "shared/format.hpp"
#include "shared/stage_table.hpp"

namespace velmora {

int HiLoTagOfRank(std::string_view rank) {
  if (rank == "2" || rank == "3" || rank == "4" || rank == "5" || rank == "6") {
    return 1;
  }
  if (rank == "10" || rank == "J" || rank == "Q" || rank == "K" || rank == "1") {
    return -1;
  }
  return 0;
}

int HiLoTag(std::string_view card_id) {
  return HiLoTagOfRank(RankOf(card_id));
}

TrueCount ComputeTrueCount(int running_count, std::size_t shoe_cards) {
  // Part decks are dropped: 103 cards count as one deck, 104 as two.
  const std::size_t whole_decks = std::max<std::size_t>(1, shoe_cards / kCardsPerDeck);
  const float decks = static_cast<float>(whole_decks);
  const float score = static_cast<float>(running_count) / decks;
  // Each step rounds to float on purpose; a double here would change the shown digit.
  const float tenths = std::floor(score * 10.0f);
  // A count of -1 over 4 decks is -0.25; the floor takes -2.5 to -3, which shows as "-0.3".
  const float shown = tenths / 10.0f;
  return TrueCount{score, shown, FormatFloat(shown)};
}

}  // namespace velmora
