// The shoe: the ids of the cards not yet drawn, in their remaining order. A full shoe is the deck
// order repeated once per deck, unshuffled; randomness comes only from where each draw is taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::vector<std::string> FullShoe(int decks);  // decks < 1 gives an empty shoe
std::vector<std::string> FullShoeForStage(int stage);

// Takes the id at `position` (the caller draws it from the game stream) and removes one copy of
// that id: the first copy in list order, as removing by value always did. All copies are alike,
// but which one leaves decides the order of the rest, and with it later draws. A position
// outside the shoe is logged and takes nothing (empty id, shoe unchanged).
std::string TakeCard(std::vector<std::string>& shoe, int position);

// Removes the first copy of `card_id`; false when the shoe holds none.
bool RemoveFirstCopy(std::vector<std::string>& shoe, std::string_view card_id);

struct CheckedShoe {
  std::vector<std::string> shoe;
  bool replaced;  // the loaded shoe was unusable and `shoe` is the stage's full shoe
};

// A loaded shoe that is empty or holds anything but the 52 ids is replaced by the stage's full
// shoe, with a log line. A shoe longer than the full shoe is kept: the stage table says what
// happens to it.
CheckedShoe CheckLoadedShoe(std::vector<std::string> loaded, int stage);

// The shoe counter: "208/208", "150/312".
std::string ShoeCounterText(std::size_t cards, int stage);

}  // namespace velmora
