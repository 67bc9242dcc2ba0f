/*
 * Builds and takes apart card ids of the form suit prefix, hyphen, rank, and gives ranks their
 * point values.
 */
#include "shared/card_id.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"

namespace velmora {

// Built once, suit by suit, so a card's index is its suit's position times the number of ranks
// plus its rank's position.
const std::array<std::string, 52>& DeckOrder() {
  static const std::array<std::string, 52> deck = [] {
    std::array<std::string, 52> ids;
    std::size_t index = 0;
    for (std::string_view suit : kSuitPrefixes) {
      for (std::string_view rank : kRanks) {
        ids[index++] = std::string(suit) + "-" + std::string(rank);
      }
    }
    return ids;
  }();
  return deck;
}

// Takes everything after the first hyphen; text without one gives an empty rank.
std::string_view RankOf(std::string_view card_id) {
  const std::size_t hyphen = card_id.find('-');
  if (hyphen == std::string_view::npos) {
    return {};
  }
  return card_id.substr(hyphen + 1);
}

// Always gives at least one part: "a-b" gives two, "a" gives itself, and a trailing hyphen adds an
// empty last part.
std::vector<std::string> SplitCardId(std::string_view card_id) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t hyphen = card_id.find('-');
    parts.emplace_back(card_id.substr(0, hyphen));
    if (hyphen == std::string_view::npos)
      return parts;
    card_id.remove_prefix(hyphen + 1);
  }
}

bool IsCardId(std::string_view text) {
  // The length is tested first, so reading the third character stays in range.
  if (text.size() < 4 || text[2] != '-') {
    return false;
  }
  const std::string_view suit = text.substr(0, 2);
  const std::string_view rank = text.substr(3);
  return std::find(kSuitPrefixes.begin(), kSuitPrefixes.end(), suit) != kSuitPrefixes.end() &&
         std::find(kRanks.begin(), kRanks.end(), rank) != kRanks.end();
}

// An ace, rank "1", counts 1 here; any higher value is left to the caller.
int RankValue(std::string_view rank) {
  if (rank == "J" || rank == "Q" || rank == "K" || rank == "10") {
    return 10;
  }
  if (rank.size() == 1 && rank[0] >= '1' && rank[0] <= '9') {
    return rank[0] - '0';
  }
  engine::Log::Warning("Card rank \"" + std::string(rank) + "\" is unknown; it counts 0.");
  return 0;
}

int CardValue(std::string_view card_id) {
  return RankValue(RankOf(card_id));
}

bool IsAce(std::string_view card_id) {
  return RankOf(card_id) == "1";
}

}  // namespace velmora
