// The chests the show can open. In 2D a chest's "mesh" is the sprite set of its lid's poses
// (closed, ajar, open), its base map the picture of its body and its mask map the glow drawn
// over it; six looks (three material types, two render pipelines) dress it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "collection/chest_kit/ChestKitTypes.hpp"
#include "platform/engine/animation/look.hpp"
#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"

namespace chest_kit {

struct SOChest {
  std::string name;
  engine::SpriteSet mesh;
  std::shared_ptr<engine::Sprite> baseMap;
  std::shared_ptr<engine::Sprite> maskMap;
  int amountOfCards = 0;
  // MaterialType order, the default pipeline's three first.
  std::array<std::shared_ptr<engine::Look>, 6> materials;

  int GetAmountOfCards() const { return amountOfCards; }
  std::shared_ptr<engine::Look> GetMaterial(MaterialType type, bool universal_pipeline) const;
};

class SOChestsDB {
 public:
  explicit SOChestsDB(std::vector<SOChest> chests) : chests_(std::move(chests)) {}

  // Chest `index`, a random one for -1; null (logged) for any other index.
  const SOChest* GetChest(int index, engine::Random& random) const;
  int GetCount() const { return static_cast<int>(chests_.size()); }

 private:
  std::vector<SOChest> chests_;
};

}  // namespace chest_kit
