/*
 * Builds, draws from and checks shoes that the caller owns; no state is kept here. Functions
 * taking a stage read its deck count, key or suffix through StageTable, so an invalid stage is
 * handled as stage 0. Draws remove by id rather than by position, through RemoveFirstCopy.
 */
#include "shared/shoe.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/log.hpp"
#include "shared/card_id.hpp"
#include "shared/stage_table.hpp"

namespace velmora {

std::vector<std::string> FullShoe(int decks) {
  std::vector<std::string> shoe;
  if (decks < 1) {
    return shoe;
  }
  const auto& deck = DeckOrder();
  shoe.reserve(static_cast<std::size_t>(decks) * deck.size());
  for (int i = 0; i < decks; ++i) {
    shoe.insert(shoe.end(), deck.begin(), deck.end());
  }
  return shoe;
}

std::vector<std::string> FullShoeForStage(int stage) {
  return FullShoe(StageTable(stage).decks);
}

bool RemoveFirstCopy(std::vector<std::string>& shoe, std::string_view card_id) {
  const auto it = std::find(shoe.begin(), shoe.end(), card_id);
  if (it == shoe.end()) {
    return false;
  }
  // Erasing moves the later cards down one place, so their relative order survives but their
  // positions change.
  shoe.erase(it);
  return true;
}

std::string TakeCard(std::vector<std::string>& shoe, int position) {
  // An empty shoe fails this test for every position, so it also ends in the empty id.
  if (position < 0 || static_cast<std::size_t>(position) >= shoe.size()) {
    engine::Log::Error("TakeCard: position " + std::to_string(position) + " is outside a shoe of " +
                       std::to_string(shoe.size()) + " cards; no card taken.");
    return {};
  }
  std::string card = shoe[static_cast<std::size_t>(position)];
  // The id is copied out first because the removal shifts or destroys elements. With A, B, A and
  // position 2, the result is A and the shoe left is B, A.
  RemoveFirstCopy(shoe, card);
  return card;
}

CheckedShoe CheckLoadedShoe(std::vector<std::string> loaded, int stage) {
  const StageInfo& info = StageTable(stage);
  const std::string fallback =
      "; using a full shoe of " + std::to_string(info.full_shoe_size()) + " cards.";
  if (loaded.empty()) {
    engine::Log::Warning("Shoe " + std::string(info.shoe_key) + " is empty" + fallback);
    return {FullShoe(info.decks), true};
  }
  // One bad id rejects the whole shoe, and the log names the first one found.
  const auto bad = std::find_if(loaded.begin(), loaded.end(),
                                [](const std::string& id) { return !IsCardId(id); });
  if (bad != loaded.end()) {
    engine::Log::Warning("Shoe " + std::string(info.shoe_key) + " holds \"" + *bad +
                         "\", which is not a card" + fallback);
    return {FullShoe(info.decks), true};
  }
  // Reached with valid ids and at least one card; the length is not compared with the full shoe.
  return {std::move(loaded), false};
}

std::string ShoeCounterText(std::size_t cards, int stage) {
  return std::to_string(cards) + std::string(StageTable(stage).shoe_counter_suffix);
}

}  // namespace velmora
