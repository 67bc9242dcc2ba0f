/*
 * Fits the region once and copies the resulting anchors for the getters; without a region the
 * copies keep their defaults.
 */
#include "lobby/Notch.hpp"

#include "lobby/SafeAreaFit.hpp"
#include "platform/engine/engine.hpp"

namespace velmora {

void Notch::Start() {
  engine::RectTransform* rect = game_object().rect_transform();
  if (!FitToSafeArea(rect, engine().screen(), "Notch"))
    return;
  minAnchor = rect->anchor_min;
  maxAnchor = rect->anchor_max;
}

}  // namespace velmora
