// The game is drawn for a 9:22 portrait screen 1080 pixels wide: on any other shape the main
// camera's viewport is cut down to 9:22 in the middle of the screen.
#pragma once

#include "platform/engine/application.hpp"

namespace velmora {

inline constexpr float kPortraitAspect = 0.4090909f;  // 9:22

// Sets the resolution to 1080 wide (the height kept in proportion, full screen) and fits the
// viewport. A screen without size is left alone.
void FitPortraitScreen(engine::Screen& screen);

}  // namespace velmora
