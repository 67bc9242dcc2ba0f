// One card of an opening: a copy of the card (the tables are rebuilt at every activation of the
// room, so nothing here points into them), its set and its 1-based place in that set.
#pragma once

#include <optional>

#include "collection/Item.hpp"

namespace velmora {

struct DrawnItemInfo {
  DrawnItemInfo() = default;
  DrawnItemInfo(velmora::Item item, int setID, int itemIndex)
      : Item(std::move(item)), SetID(setID), ItemIndex(itemIndex) {}

  std::optional<velmora::Item> Item;  // none for the empty result of a pick
  int SetID = -1;
  int ItemIndex = -1;
};

}  // namespace velmora
