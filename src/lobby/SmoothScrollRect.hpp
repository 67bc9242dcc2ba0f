// The scroll view of the game's screens: the engine's scroll view, under the name the screens
// know it by. It adds nothing.
#pragma once

#include "platform/engine/ui/scroll_view.hpp"

namespace velmora {

class SmoothScrollRect : public engine::ScrollView {};

}  // namespace velmora
