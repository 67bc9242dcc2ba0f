/*
 * Starts a box opening from a button press and later clears up after it. A press must pass the
 * tier, status and stock tests before anything changes; it then takes the lock and records the
 * hidden button and the new box. Destroy works from those two lists and leaves the room's status
 * alone.
 */
#include "collection/buttonAction.hpp"

#include <string>

#include "collection/BoxIconShake.hpp"
#include "collection/GachaManager.hpp"
#include "platform/engine/log.hpp"

void buttonAction::boxCAll(int id) {
  if (id < 0 || id >= kTiers) {
    engine::Log::Error("buttonAction: no box tier " + std::to_string(id) + "; nothing opened.");
    return;
  }
  if (!gachamanager.Check("buttonAction: gachamanager"))
    return;
  GachaManager& room = *gachamanager;
  if (room.currentBoxOpeningStatus != GachaManager::BoxOpeningStatus::Ready)
    return;
  // The pointer is used without a null test, relying on the range check on id above.
  if (*room.RemainingOf(id) <= 0) {
    engine::Log::Info("box" + std::to_string(id + 1) + "Remaining 0");
    return;
  }
  room.currentBoxOpeningStatus = GachaManager::BoxOpeningStatus::PerformingOn;
  buttongo = ButtonGO[static_cast<size_t>(id)];
  if (buttongo) {
    buttongo->SetActive(false);
    hidden_buttons_.push_back(buttongo);
  }
  engine::GameObject* slot = boxPositions[static_cast<size_t>(id)].get();
  engine::Log::Info("box slot " + (slot ? slot->name() : std::string("(none)")));
  instantiatedBox = engine().Instantiate(boxPrefab[static_cast<size_t>(id)], slot);
  standing_boxes_.push_back(instantiatedBox);
  if (auto* shake = instantiatedBox->GetComponent<BoxIconShake>()) {
    // The shake gets its way back to this object before it starts.
    shake->buttonaction = this;
    shake->ShakeIcon(id);
  }
}

void buttonAction::Destroy() {
  for (const auto& box : standing_boxes_) {
    // A recorded box may already be gone, so each reference is tested.
    if (box)
      engine().Destroy(box.get());
  }
  for (const auto& button : hidden_buttons_) {
    if (button)
      button->SetActive(true);
  }
  standing_boxes_.clear();
  hidden_buttons_.clear();
  instantiatedBox = nullptr;
}
