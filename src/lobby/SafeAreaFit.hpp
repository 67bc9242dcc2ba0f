// Safe-area fitting: a screen region's anchors are set to the part of the display that no notch
// or rounded corner covers, so its children keep clear of them. It fits once; a later change of
// orientation or safe area is not followed.
#pragma once

#include "platform/engine/application.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/rect_transform.hpp"

namespace velmora {

struct SafeAnchors {
  engine::Vec2 min;
  engine::Vec2 max;
};

// The safe area as fractions of the screen (origin at the bottom left). A screen without size
// gives the whole screen.
SafeAnchors SafeAreaAnchors(const engine::Screen& screen);

// Sets `rect`'s anchors to the screen's safe area; false (and one log line naming `who`) when
// `rect` is missing, which leaves nothing changed.
bool FitToSafeArea(engine::RectTransform* rect, const engine::Screen& screen, const char* who);

}  // namespace velmora
