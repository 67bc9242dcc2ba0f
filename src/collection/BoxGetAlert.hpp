// The alert that slides in from the left when the table drops a box, with the box's picture and
// the way to the box room.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/image.hpp"

namespace velmora {

class BoxPick;
class Game;

class BoxGetAlert : public engine::Behaviour {
 public:
  static constexpr float kShownX = -415.0f;
  static constexpr float kHiddenX = -630.0f;

  explicit BoxGetAlert(engine::Ref<BoxPick> pick = nullptr) : boxpick(std::move(pick)) {}

  engine::Ref<engine::GameObject> popupRect;
  float animationDuration = 0.5f;
  engine::Ref<BoxPick> boxpick;
  std::vector<std::shared_ptr<engine::Sprite>> boxsprite;  // one per tier
  engine::Ref<Game> game;
  engine::Ref<engine::Image> boximage;

  // Before the first frame: the table was not left for the box room.
  void Start() override;
  void BoxAlertShow();
  // The picture of the last box won.
  void CheckBoxImage();
  // Slides in once a box was won.
  void ShowPopup();
  void HidePopup();
  // To the box room: marks the way and leaves the table as its back button does.
  void GoInventory();

  bool is_visible() const { return _isVisible; }

 private:
  bool _isVisible = false;
};

}  // namespace velmora
