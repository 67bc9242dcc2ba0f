/*
 * Switches between the collection panel and the box panel, and passes each tier button's press to
 * GachaManager. Start records its listeners in bindings_, which OnDestroy uses to remove them.
 */
#include "collection/GachaUIController.hpp"

#include <string>

#include "collection/GachaManager.hpp"

void GachaUIController::Start() {
  ShowInventoryUI();
  Bind(inventoryButton, [this] { ShowInventoryUI(); });
  Bind(boxUIButton, [this] { ShowBoxUI(); });
  Bind(resultButton, [] {});
  // The tier is captured by value, so each button keeps its own index after the loop ends.
  for (size_t tier = 0; tier < boxButtons.size(); ++tier)
    Bind(boxButtons[tier], [this, tier] { OpenBox(static_cast<int>(tier)); });
}

void GachaUIController::OnDestroy() {
  // A button may be gone before this controller, so each reference is tested first.
  for (const Binding& binding : bindings_) {
    if (binding.button)
      binding.button->RemoveListener(binding.id);
  }
  bindings_.clear();
  for (const engine::Ref<engine::Button>& button : boxButtons) {
    if (button)
      button->RemoveAllListeners();
  }
}

void GachaUIController::ShowInventoryUI() {
  ShowPanels(true);
}

void GachaUIController::ShowBoxUI() {
  ShowPanels(false);
}

void GachaUIController::Bind(const engine::Ref<engine::Button>& button,
                             std::function<void()> listener) {
  if (button)
    bindings_.push_back({button, button->AddListener(std::move(listener))});
}

void GachaUIController::OpenBox(int tier) {
  if (gachaManager.Check("GachaUIController: gachaManager"))
    gachaManager->PerformBoxOpening(tier);
}

// One flag drives both panels, so when both are set exactly one is switched on.
void GachaUIController::ShowPanels(bool inventory) {
  if (inventoryUI.Check("GachaUIController: inventoryUI"))
    inventoryUI->SetActive(inventory);
  if (boxUI.Check("GachaUIController: boxUI"))
    boxUI->SetActive(!inventory);
}
