/*
 * Rescales the screen to a fixed width, then centres a viewport with bars above and below on a
 * narrower screen, or at the sides on a wider one.
 */
#include "shared/portrait_screen.hpp"

#include <cstdint>

namespace velmora {

void FitPortraitScreen(engine::Screen& screen) {
  if (screen.width() <= 0 || screen.height() <= 0)
    return;
  const int height =
      static_cast<int>(static_cast<int64_t>(screen.height()) * 1080 / screen.width());
  screen.SetResolution(1080, height, true);
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  if (aspect <= kPortraitAspect) {
    const float fit = aspect / kPortraitAspect;
    screen.set_camera_viewport({0.0f, (1.0f - fit) / 2.0f, 1.0f, fit});
  } else {
    // 1080 by 2400 is 0.45, so fit is about 0.909 and each side bar about 0.045.
    const float fit = kPortraitAspect / aspect;
    screen.set_camera_viewport({(1.0f - fit) / 2.0f, 0.0f, fit, 1.0f});
  }
}

}  // namespace velmora
