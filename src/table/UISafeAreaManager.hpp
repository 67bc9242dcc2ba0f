// Fits a UI rectangle's vertical anchors to the screen's safe area.
#pragma once

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"

namespace velmora {

class UISafeAreaManager {
 public:
  static void ApplySafeAreaPosition(engine::RectTransform& rect) {
    engine::Engine* running = engine::Engine::current();
    if (running == nullptr)
      return;
    const engine::Screen& screen = running->screen();
    if (screen.height() <= 0)
      return;
    const engine::Rect safe = screen.safe_area();
    const float height = static_cast<float>(screen.height());
    rect.anchor_min.y = safe.y / height;
    rect.anchor_max.y = (safe.y + safe.height) / height;
  }
};

}  // namespace velmora
