// The table's box-tier popup. The table refreshes it after every bet change and slides it away
// at the deal; it is never brought on screen, and its refresh has nothing to show.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/image.hpp"

namespace velmora {

class Game;

class PopupController : public engine::InstanceBehaviour<PopupController> {
 public:
  engine::Ref<engine::GameObject> popupRect;
  float animationDuration = 0.5f;
  float offScreenPosition = -630.0f;
  float onScreenPosition = -370.0f;  // no operation moves the popup there
  // The chosen tier, 1 to 3 (BoxPick::BoxPickSelect); 0 for the whole scene.
  int activeImageIndex = 0;
  int money = 0;  // the table's bet before the first frame
  int box1Start = 0;
  int box1End = 0;
  engine::Ref<Game> game;

  // Set by the scene; nothing reads them.
  engine::Ref<engine::GameObject> plusBtn;
  engine::Ref<engine::GameObject> minusBtn;
  int box2Start = 0;
  int box2End = 0;
  int box3Start = 0;
  int box3End = 0;
  engine::Ref<engine::Image> popupImage;
  engine::Ref<engine::GameObject> box1;
  engine::Ref<engine::GameObject> box2;
  engine::Ref<engine::GameObject> box3;
  engine::Ref<engine::GameObject> active;

  // Before the first frame: off screen at once.
  void Start() override;
  void UpdateImages() {}
  void HidePopup();

  bool is_visible() const { return _isVisible; }

 private:
  bool _isVisible = false;
};

}  // namespace velmora
