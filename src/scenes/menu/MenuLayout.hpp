// The regions of the menu scene, each built in its own file.
//
// Canvas map (1080 x 2640, origin at the centre, y up).
// Lobby:
//   y 1165..1275  back (x -525..-415), the balance plate (x -180..460)
//   y 1030..1150  the level badge and gauge (x -520..-8), the free-chips corner (x 180..480)
//   (both rows move down under a notch, in a frame pinned to the top of the safe area)
//   y  805..915   "SELECT YOUR TABLE"
//   y   30..630   the carousel: one casino card (840 x 480) with its glow, lock and badge, the
//                 arrows at x +-490
//   y  -50..-10   the dots of the carousel
//   y -320..-180  the rewarded video; y -530..-390 the box room's door; y -680..-600 the alert
// Title, over the lobby:
//   y  610..1050  the logo; y 375..485 the balance plate
//   y   65..235   PLAY; y -115..15 free chips; y -290..-170 ranking and login
//   y -445..-355  the developer row (--dev only); below -550 the table edge of the art
#pragma once

#include "platform/engine/resources.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora {

class Lobby;
class Menu;

namespace menu_layout {

struct MenuScreens {
  kit::SceneKit& kit;
  kit::GameObject& canvaslobby;
  kit::GameObject& canvasintro;
  kit::GameObject& canvasbox;
  Lobby& lobby;
  Menu& menu;
};

inline const kit::Color kOnGold{0.23f, 0.14f, 0.02f, 1.0f};

void RegisterMenuSprites(engine::Resources& resources);

// The lobby's background, top bar, level gauge, free chips, buttons and chip particles.
void BuildLobbyScreen(const MenuScreens& screens);
// The carousel of the three tables with their highlights, locks and badges.
void BuildCasinoCarousel(const MenuScreens& screens);
// The title screen and its buttons.
void BuildTitleScreen(const MenuScreens& screens);

}  // namespace menu_layout
}  // namespace velmora
