/*
 * Answers the kit's look-ups: cards and chests share one indexed search with its random pick and
 * logging, and a chest's look is found by computing its slot.
 */
#include "collection/chest_kit/KitLookup.hpp"
#include "collection/chest_kit/SOCardsDB.hpp"
#include "collection/chest_kit/SOChestsDB.hpp"

namespace chest_kit {

const SOCard* SOCardsDB::GetCard(int index, engine::Random& random) const {
  return EntryAt(cards_, index, random, "card");
}

const SOChest* SOChestsDB::GetChest(int index, engine::Random& random) const {
  return EntryAt(chests_, index, random, "chest");
}

std::shared_ptr<engine::Look> SOChest::GetMaterial(MaterialType type,
                                                   bool universal_pipeline) const {
  // The second pipeline's looks follow the first three: DiffuseAndSpecular there is 2 + 3 = slot
  // 5, the last of six. An empty slot gives null.
  const size_t index = static_cast<size_t>(type) + (universal_pipeline ? 3 : 0);
  return index < materials.size() ? materials[index] : nullptr;
}

}  // namespace chest_kit
