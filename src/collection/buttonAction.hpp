// The box room's three box buttons: a press takes the opening lock, hides the tier's button and
// puts a shaking box in its slot, which opens the box once it has shaken.
#pragma once

#include <array>
#include <vector>

#include "collection/CollectionTables.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/rect_transform.hpp"

class GachaManager;

class buttonAction : public engine::Behaviour {
 public:
  static constexpr int kTiers = velmora::collection::kBoxTierCount;

  engine::Ref<GachaManager> gachamanager;
  std::array<engine::Ref<engine::GameObject>, kTiers> boxPositions;  // the slots, tier index
  std::array<engine::Ref<engine::GameObject>, kTiers> ButtonGO;
  std::array<engine::Prefab, kTiers> boxPrefab;     // each carries a BoxIconShake
  engine::Ref<engine::GameObject> buttongo;         // hidden by the last press
  engine::Ref<engine::GameObject> instantiatedBox;  // made by the last press

  // The guarded start of an opening of tier index `id` (0 to 2).
  void boxCAll(int id);
  // Takes the opened boxes away and shows their buttons again: every box pressed since the
  // last call, so a second box opened while the results show is cleared too.
  void Destroy();

 private:
  std::vector<engine::Ref<engine::GameObject>> standing_boxes_;
  std::vector<engine::Ref<engine::GameObject>> hidden_buttons_;
};
