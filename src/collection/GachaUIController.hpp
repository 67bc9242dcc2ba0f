// A panel switcher for the box room with a direct button per box tier: those buttons open a box
// at once, skipping the lock, the count check and the shake of the room's own box buttons.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/button.hpp"

class GachaManager;
class InventoryUI;

class GachaUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> inventoryUI;
  engine::Ref<engine::GameObject> boxUI;
  engine::Ref<engine::Button> inventoryButton;
  engine::Ref<engine::Button> boxUIButton;
  engine::Ref<engine::Button> resultButton;
  std::vector<engine::Ref<engine::Button>> boxButtons;  // tier index 0, 1, 2
  engine::Ref<GachaManager> gachaManager;
  engine::Ref<InventoryUI> inventoryUIScript;  // not read

  // Shows the collection panel and binds the buttons.
  void Start() override;
  // Takes its bindings away again, and every binding of the box buttons.
  void OnDestroy() override;

  void ShowInventoryUI();
  void ShowBoxUI();

 private:
  struct Binding {
    engine::Ref<engine::Button> button;
    engine::Button::ListenerId id;
  };

  void Bind(const engine::Ref<engine::Button>& button, std::function<void()> listener);
  void OpenBox(int tier);
  void ShowPanels(bool inventory);

  std::vector<Binding> bindings_;
};
