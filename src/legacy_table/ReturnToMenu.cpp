/*
 * Loads the scene "Menu" when the component starts or LoadMenu is called.
 */
#include "legacy_table/ReturnToMenu.hpp"

#include "platform/engine/engine.hpp"

namespace velmora {

void ReturnToMenu::Start() {
  LoadMenu();
}

void ReturnToMenu::LoadMenu() {
  engine().LoadScene("Menu");
}

}  // namespace velmora
