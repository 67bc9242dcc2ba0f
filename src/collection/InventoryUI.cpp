/*
 * Rebuilds the collection screen from the sets and owned ids passed to ShowInventory. Old rows are
 * cleared, the phase header is written, and each set then gets a row that fills itself with card
 * tiles. Scene references and prefabs are checked before use, and a missing one is logged. The
 * sets and owned cards are only read, so ownership and completion must be up to date before the
 * call.
 */
#include "collection/InventoryUI.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/ui/image.hpp"
#include "shared/format.hpp"

namespace {

const engine::Color kNotOwnedTint{0.5f, 0.5f, 0.5f, 1.0f};

// Gives null when either the child or its component is missing, which lets each caller log one
// error for both cases.
template <class T>
T* ChildComponent(engine::GameObject& object, std::string_view name) {
  engine::GameObject* child = object.Find(name);
  return child == nullptr ? nullptr : child->GetComponent<T>();
}

}  // namespace

void InventoryUI::Start() {
  if (!closeButton) {
    engine::Log::Error("InventoryUI: Close button is not assigned in the Inspector.");
    return;
  }
  engine::Ref<InventoryUI> self(this);
  // The listener holds a Ref and tests it on each press, because the button can outlive this
  // screen.
  closeButton->AddListener([self] {
    if (self)
      self->CloseInventory();
  });
}

void InventoryUI::ShowInventory(const std::vector<velmora::ItemSet>* allSets,
                                const std::set<int>* playerInventory, int currentPhase,
                                std::span<const int32_t> phaseRewards) {
  // These four are used without further checks by the helpers below, so the test must come before
  // any of them runs. A refused call leaves the previous content untouched.
  if (!inventoryPanel || !setPrefab || !itemPrefab || !contentParent) {
    engine::Log::Error("InventoryUI: Some required references are not set in the Inspector.");
    return;
  }
  if (allSets == nullptr || playerInventory == nullptr) {
    engine::Log::Error("InventoryUI: allSets or playerInventory is null.");
    return;
  }
  ClearInventory();
  inventoryPanel->SetActive(true);
  UpdatePhaseInfo(currentPhase, phaseRewards);
  for (const velmora::ItemSet& set : *allSets)
    AddSetRow(set, *playerInventory);
}

void InventoryUI::CloseInventory() {
  if (!inventoryPanel) {
    engine::Log::Error("InventoryUI: inventoryPanel is not set.");
    return;
  }
  inventoryPanel->SetActive(false);
}

void InventoryUI::UpdatePhaseInfo(int currentPhase, std::span<const int32_t> phaseRewards) {
  if (PhaseText) {
    PhaseText->set_text("<color=#ffdc42ff>Phase" + std::to_string(currentPhase) + "</color>");
  } else {
    engine::Log::Error("InventoryUI: PhaseText is not assigned in the Inspector.");
  }
  // The two labels are handled separately, so a missing phase label does not stop the prize line.
  if (!RewardText) {
    engine::Log::Error("InventoryUI: RewardText is not assigned in the Inspector.");
  } else if (currentPhase >= 1 && static_cast<size_t>(currentPhase) <= phaseRewards.size()) {
    // Phases count from 1: phase 3 reads phaseRewards[2]. The range test above keeps phase 0, or
    // one past the end of the list, from indexing outside it.
    const int32_t prize = phaseRewards[static_cast<size_t>(currentPhase - 1)];
    RewardText->set_text("COMPLETE THE CARD COLLECTION \nTO WIN THE GRAND PRIZE <color=#ffdc42ff>" +
                         velmora::FormatMoney(prize, velmora::ZeroText::kDigit) + " CHIP</color>");
  } else {
    engine::Log::Error("InventoryUI: Invalid phase number: " + std::to_string(currentPhase));
  }
}

void InventoryUI::ClearInventory() {
  // Hidden at once, so this frame's layout already sees only the new rows.
  for (const auto& child : contentParent->children()) {
    child->SetActive(false);
    engine().Destroy(child.get());
  }
}

// A missing child ends the row where it is missing; the rows of the other sets follow.
void InventoryUI::AddSetRow(const velmora::ItemSet& set, const std::set<int>& playerInventory) {
  engine::GameObject* row = engine().Instantiate(*setPrefab, contentParent.get());
  auto* name = ChildComponent<engine::Label>(*row, "SetName");
  if (name == nullptr) {
    engine::Log::Error("InventoryUI: setPrefab does not have a 'SetName' Text component.");
    return;
  }
  // Each label is filled before or soon after the next child is looked up, so an incomplete prefab
  // still shows the parts found so far.
  name->set_text(set.SetName);
  auto* count = ChildComponent<engine::Label>(*row, "AcquiredItemCount");
  if (count == nullptr) {
    engine::Log::Error(
        "InventoryUI: setPrefab does not have an 'AcquiredItemCount' Text component.");
    return;
  }
  auto* reward = ChildComponent<engine::Label>(*row, "RewardText");
  if (reward == nullptr) {
    engine::Log::Error("InventoryUI: setPrefab does not have a 'RewardText' Text component.");
    return;
  }
  // Follows the set's IsCompleted flag, not the count worked out below.
  reward->set_text(set.IsCompleted ? set.RewardCompleteText : set.RewardText);
  int owned = 0;
  // Counts only this set's cards: with four of nine owned the label reads "(4/9)".
  for (const velmora::Item& item : set.Items)
    owned += playerInventory.contains(item.ItemID) ? 1 : 0;
  count->set_text("(" + std::to_string(owned) + "/" + std::to_string(set.Items.size()) + ")");
  engine::GameObject* items = row->Find("ItemsParent");
  if (items == nullptr) {
    engine::Log::Error("InventoryUI: setPrefab does not have an 'ItemsParent' child.");
    return;
  }
  // Every card gets a tile in the set's order, owned or not, so a card keeps its place when it is
  // won.
  for (const velmora::Item& item : set.Items)
    AddItemTile(*items, item, playerInventory.contains(item.ItemID));
}

// Fills the tile from picture to name to grade and stops at the first missing child. The tile
// stays in the row with what was set until then.
void InventoryUI::AddItemTile(engine::GameObject& parent, const velmora::Item& item, bool owned) {
  engine::GameObject* tile = engine().Instantiate(*itemPrefab, &parent);
  const engine::Color tint = owned ? engine::Color::White() : kNotOwnedTint;
  auto* image = ChildComponent<engine::Image>(*tile, "Image");
  if (image == nullptr) {
    engine::Log::Error("InventoryUI: itemPrefab does not have an Image component.");
    return;
  }
  // A missing card shows the shared placeholder instead of its own picture, but its name and grade
  // are still filled in below.
  image->set_sprite(owned ? item.ItemImage : HasNO);
  image->set_color(tint);
  auto* name = ChildComponent<engine::Label>(*tile, "ItemName");
  if (name == nullptr) {
    engine::Log::Error("InventoryUI: itemPrefab does not have an 'ItemName' Text component.");
    return;
  }
  name->set_text(item.ItemName);
  // An owned card keeps the colour the prefab gives its name. Using the tint for both cases would
  // turn that text white.
  name->set_color(owned ? name->color() : tint);
  auto* grade = ChildComponent<engine::Image>(*tile, "ItemGrade");
  if (grade == nullptr) {
    engine::Log::Error("InventoryUI: itemPrefab does not have an 'ItemGrade' Text component.");
    return;
  }
  // Grade 1 uses StarGrade[0]. A grade with no matching sprite keeps the prefab's image and is
  // still tinted.
  if (item.Grade >= 1 && static_cast<size_t>(item.Grade) <= StarGrade.size())
    grade->set_sprite(StarGrade[static_cast<size_t>(item.Grade - 1)]);
  grade->set_color(tint);
}
