/*
 * Puts the popup at its off-screen x before the first frame and later slides it back there;
 * without a popup object neither move happens.
 */
#include "collection/PopupController.hpp"

#include "collection/SlideX.hpp"
#include "table/Game.hpp"

namespace velmora {

void PopupController::Start() {
  activeImageIndex = 0;
  if (game.Check("PopupController.game"))
    money = game->bet;
  box1Start = 1;
  box1End = 100;
  if (popupRect.Check("PopupController.popupRect"))
    PlaceX(*popupRect, offScreenPosition);
}

void PopupController::HidePopup() {
  if (!popupRect.Check("PopupController.popupRect"))
    return;
  SlideX(*popupRect, offScreenPosition, animationDuration);
  // Cleared when the slide starts, not when it ends.
  _isVisible = false;
}

}  // namespace velmora
