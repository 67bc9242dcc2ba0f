// Moving a popup's rectangle along x, keeping its y: at once, or slid over a time with the
// tweening default ease.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {

inline void PlaceX(engine::GameObject& popup, float x) {
  if (engine::RectTransform* rect = popup.rect_transform())
    rect->anchored_position.x = x;
}

inline void SlideX(engine::GameObject& popup, float x, float seconds) {
  if (engine::RectTransform* rect = popup.rect_transform())
    engine::tween::AnchorPos(*rect, {x, rect->anchored_position.y}, seconds);
}

}  // namespace velmora
