/*
 * Indexed panels are switched at once through one range-checked helper, while the statistics popup
 * is tweened and its active flag changes only in the tween's completion callback.
 */
#include "lobby/popupManager.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {

void popupManager::OpenPopup(int id) {
  ShowPanel(id, true);
}

void popupManager::ClosePopup(int id) {
  ShowPanel(id, false);
}

void popupManager::ShowPanel(int id, bool shown) {
  // With three panels, ids 0 to 2 pass; -1 and 3 only log the warning.
  if (id < 0 || static_cast<size_t>(id) >= PopupPanel.size()) {
    engine::Log::Warning("popupManager: there is no popup " + std::to_string(id) +
                         "; nothing opened or closed.");
    return;
  }
  if (PopupPanel[static_cast<size_t>(id)].Check("popupManager: PopupPanel " + std::to_string(id)))
    PopupPanel[static_cast<size_t>(id)]->SetActive(shown);
}

void popupManager::UserpopUpinfo() {
  if (!userinfoPopup.Check("popupManager: userinfoPopup"))
    return;
  engine::Ref<engine::GameObject> popup = userinfoPopup;
  engine::tween::Scale(popup->transform(), engine::Vec3{1, 1, 0}, kScaleSeconds)
      .SetEase(engine::Ease::kOutBounce)
      .OnComplete([popup] {
        // The callback holds its own copy of the reference and tests it again, because the object
        // may be gone by the time the 0.2 seconds have passed.
        if (popup)
          popup->SetActive(true);
      });
  engine::Log::Info("Statistics popup opening");
}

void popupManager::UserPopupclose() {
  if (!userinfoPopup.Check("popupManager: userinfoPopup"))
    return;
  engine::Ref<engine::GameObject> popup = userinfoPopup;
  engine::tween::Scale(popup->transform(), engine::Vec3{0, 0, 0}, kScaleSeconds)
      .SetEase(engine::Ease::kInOutExpo)
      .OnComplete([popup] {
        // Hiding waits for the end of the tween; deactivating earlier would cut the shrinking
        // short.
        if (popup)
          popup->SetActive(false);
      });
  engine::Log::Info("Statistics popup closing");
}

}  // namespace velmora
