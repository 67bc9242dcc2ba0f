// The screens the stand-ins draw over the game (an ad, the leaderboards, the debug console):
// a canvas above every scene canvas that survives scene loads, a shade that takes every touch,
// a framed panel, a title and a Close button. Built from engine UI objects, so they render on
// the desktop and can be found and clicked in headless tests ("<Name>/Panel/Close").
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace engine {
class Engine;
}

namespace engine::services {

// Above every canvas of the game's scenes.
inline constexpr int kOverlaySortingOrder = 1000;

struct Overlay {
  GameObject* root = nullptr;   // the canvas, named as asked
  GameObject* panel = nullptr;  // "Panel"
  Label* title = nullptr;       // "Panel/Title"
  GameObject* close = nullptr;  // "Panel/Close", a button
};

// Builds the screen; the caller adds what Close does to `close`'s button.
Overlay BuildOverlay(Engine& engine, std::string name, std::string title, Vec2 panel_size);

// Pieces placed on the panel, in canvas units from its centre.
Label* AddOverlayText(Engine& engine, GameObject* parent, std::string name, Vec2 position,
                      Vec2 size, std::string text, float font_size,
                      TextAlignment alignment = TextAlignment::kCenter);
GameObject* AddOverlayPicture(Engine& engine, GameObject* parent, std::string name, Vec2 position,
                              Vec2 size, std::string_view sprite);

// "1,234,567": scores as the player reads them.
std::string GroupedNumber(long long value);

}  // namespace engine::services

namespace engine::services {

// A screen of text with Close, which destroys it: the leaderboards, the achievements, the log.
struct TextScreen {
  Ref<GameObject> root;
  Ref<Label> title;
  Ref<Label> body;
  bool is_open() const { return root.get() != nullptr; }
};

// Opens the screen, or, when `screen` is still open, shows the new texts on it.
void ShowTextScreen(Engine& engine, TextScreen& screen, std::string name, std::string title,
                    std::string body, float font_size);

}  // namespace engine::services
