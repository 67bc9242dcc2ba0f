// Opens and closes the table's popup panels, and scales the player statistics popup in and out.
// Every operation is bound to a button of the table.
#pragma once

#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class popupManager : public engine::InstanceBehaviour<popupManager> {
 public:
  static constexpr float kScaleSeconds = 0.2f;

  std::vector<engine::Ref<engine::GameObject>> PopupPanel;  // by index
  engine::Ref<engine::GameObject> userinfoPopup;

  void OpenPopup(int id);
  void ClosePopup(int id);
  // The statistics popup shows once it has scaled up (so the player sees it appear whole) and
  // hides once it has scaled down.
  void UserpopUpinfo();
  void UserPopupclose();

 private:
  void ShowPanel(int id, bool shown);
};

}  // namespace velmora
