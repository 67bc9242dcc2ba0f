// The progression widgets that more than one screen shows: the level badge with its experience
// gauge, and the free-chips corner. Each is built with the scene kit and wired to its component;
// the screen that shows one decides where.
#pragma once

#include "scenes/kit/SceneKit.hpp"

namespace velmora {

class FreemoneyTimer;
class levelManager;

namespace progression_widgets {

// The level number in its badge at `position`, the gauge to its right (`gauge_width` long).
void BuildLevelGauge(kit::SceneKit& kit, kit::GameObject* parent, kit::Vec2 position,
                     float gauge_width, levelManager& levels);

// The claim button ("FreeChipsClaim") and, in its place during the cooldown, the countdown
// ("FreeChipsCountdown" with the label "FreemoneyText").
void BuildFreeChips(kit::SceneKit& kit, kit::GameObject* parent, kit::Vec2 position,
                    FreemoneyTimer& timer);

}  // namespace progression_widgets
}  // namespace velmora
