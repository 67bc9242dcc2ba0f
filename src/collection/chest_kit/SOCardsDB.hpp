// The cards a chest can reveal: each with a rarity, a name, an image and a card object (the
// template a revealed card is built from).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection/chest_kit/ChestKitTypes.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"

namespace chest_kit {

struct SOCard {
  Rarity rarity = Rarity::common;
  std::string name;
  std::shared_ptr<engine::Sprite> image;
  engine::Prefab object;
};

class SOCardsDB {
 public:
  explicit SOCardsDB(std::vector<SOCard> cards) : cards_(std::move(cards)) {}

  // Card `index` of the list, a random one for -1; null (logged) for any other index.
  const SOCard* GetCard(int index, engine::Random& random) const;
  int GetCount() const { return static_cast<int>(cards_.size()); }

 private:
  std::vector<SOCard> cards_;
};

}  // namespace chest_kit
