#include "lobby/Popupbalck.hpp"

#include "platform/engine/tween/tween.hpp"

namespace velmora {

void Popupbalck::Awake() {
  BlackBack = blackBack;
  Time = time;
}

void Popupbalck::OnEnable() {
  if (BlackBack.Check("Popupbalck: the backdrop image"))
    engine::tween::Fade(*BlackBack, kShownAlpha, Time);
}

// Quietly: when the scene goes, its backdrop may have gone before this fader.
void Popupbalck::OnDisable() {
  if (engine::Image* backdrop = BlackBack.get())
    engine::tween::Fade(*backdrop, kHiddenAlpha, Time);
}

}  // namespace velmora
