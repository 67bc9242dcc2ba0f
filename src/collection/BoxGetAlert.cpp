/*
 * Shows the last box won as a picture and moves the popup between its two fixed x positions. The
 * tier is read from BoxPick on each call, so a win has to be recorded there before BoxAlertShow
 * runs. A missing scene reference ends only the step that needs it.
 */
#include "collection/BoxGetAlert.hpp"

#include "collection/BoxPick.hpp"
#include "collection/SlideX.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace velmora {

void BoxGetAlert::Start() {
  engine().prefs().SetInt(keys::kBoxAlertClick, 0);
}

void BoxGetAlert::BoxAlertShow() {
  CheckBoxImage();
  ShowPopup();
}

void BoxGetAlert::CheckBoxImage() {
  if (!boxpick.Check("BoxGetAlert.boxpick") || !boximage.Check("BoxGetAlert.boximage"))
    return;
  const int tier = boxpick->Boxnumber;
  if (tier < 1 || tier > 3)
    return;
  // Tiers count from 1 and sprites from 0: tier 3 needs three sprites and takes index 2. With only
  // two, the image keeps what it showed.
  if (static_cast<size_t>(tier) > boxsprite.size()) {
    engine::Log::Warning("BoxGetAlert has no sprite for box " + std::to_string(tier) +
                         "; the picture stays");
    return;
  }
  boximage->set_sprite(boxsprite[static_cast<size_t>(tier - 1)]);
}

void BoxGetAlert::ShowPopup() {
  if (!boxpick.Check("BoxGetAlert.boxpick") || boxpick->Boxnumber == 0)
    return;
  if (!popupRect.Check("BoxGetAlert.popupRect"))
    return;
  SlideX(*popupRect, kShownX, animationDuration);
  _isVisible = true;
}

void BoxGetAlert::HidePopup() {
  if (!popupRect.Check("BoxGetAlert.popupRect"))
    return;
  SlideX(*popupRect, kHiddenX, animationDuration);
  _isVisible = false;
}

void BoxGetAlert::GoInventory() {
  engine::Log::Info("GoInventory");
  // Stored before BackBtn, so the mark is already set when the table is left.
  engine().prefs().SetInt(keys::kBoxAlertClick, 1);
  if (game.Check("BoxGetAlert.game"))
    game->BackBtn();
}

}  // namespace velmora
