/*
 * Turns the display's safe area from pixels into anchor fractions and writes them to a region.
 */
#include "lobby/SafeAreaFit.hpp"

#include <string>

#include "platform/engine/log.hpp"

namespace velmora {

SafeAnchors SafeAreaAnchors(const engine::Screen& screen) {
  const float width = static_cast<float>(screen.width());
  const float height = static_cast<float>(screen.height());
  // Tested before the divisions below, which need a size above zero.
  if (width <= 0.0f || height <= 0.0f)
    return {{0, 0}, {1, 1}};
  const engine::Rect area = screen.safe_area();
  // On a 1000 by 2000 screen, an area at (0, 100) of 1000 by 1800 gives min (0, 0.05) and max (1,
  // 0.95).
  return {{area.x / width, area.y / height},
          {(area.x + area.width) / width, (area.y + area.height) / height}};
}

bool FitToSafeArea(engine::RectTransform* rect, const engine::Screen& screen, const char* who) {
  if (rect == nullptr) {
    engine::Log::Warning(std::string(who) + ": not on a screen region; nothing fitted.");
    return false;
  }
  // This only logs; SafeAreaAnchors makes the same test and returns the full range, so the fit
  // still counts as done.
  if (screen.width() <= 0 || screen.height() <= 0)
    engine::Log::Warning(std::string(who) + ": the screen has no size; fitted to all of it.");
  const SafeAnchors anchors = SafeAreaAnchors(screen);
  rect->anchor_min = anchors.min;
  rect->anchor_max = anchors.max;
  return true;
}

}  // namespace velmora
