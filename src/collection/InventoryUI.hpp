// The collection screen of the box room: the phase and its grand prize, then one row per set
// with its name, owned count and prize line and one tile per card, owned cards in colour and
// missing ones as a grey placeholder. It keeps nothing between openings: each ShowInventory
// rebuilds it from what it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "collection/ItemSet.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/label.hpp"

class InventoryUI : public engine::Behaviour {
 public:
  // --- scene references (set by the scene builder)
  engine::Ref<engine::GameObject> inventoryPanel;
  // A set row with children "SetName", "AcquiredItemCount", "RewardText", "ItemsParent".
  std::optional<engine::Prefab> setPrefab;
  // A card tile with children "Image", "ItemName", "ItemGrade".
  std::optional<engine::Prefab> itemPrefab;
  engine::Ref<engine::GameObject> contentParent;
  engine::Ref<engine::Button> closeButton;
  std::vector<std::shared_ptr<engine::Sprite>> StarGrade;  // grade g at g - 1
  std::shared_ptr<engine::Sprite> HasNO;                   // a card not owned
  engine::Ref<engine::Label> PhaseText;
  engine::Ref<engine::Label> RewardText;

  // Binds the close button; the binding goes quiet once this screen is destroyed.
  void Start() override;

  // Null sets or inventory are refused with an error.
  void ShowInventory(const std::vector<velmora::ItemSet>* allSets,
                     const std::set<int>* playerInventory, int currentPhase,
                     std::span<const int32_t> phaseRewards);
  void CloseInventory();

 private:
  void UpdatePhaseInfo(int currentPhase, std::span<const int32_t> phaseRewards);
  void ClearInventory();
  void AddSetRow(const velmora::ItemSet& set, const std::set<int>& playerInventory);
  void AddItemTile(engine::GameObject& parent, const velmora::Item& item, bool owned);
};
