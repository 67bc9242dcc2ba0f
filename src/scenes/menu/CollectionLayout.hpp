// The box room and the collection screen of the menu scene, built over the room's canvas
// `canvasbox` (kept hidden until the lobby opens it).
//
// Canvas map of the room (1080 x 2640, origin at the centre, y up):
//   y 1170..1270  close (x -520..-410), the balance plate (x -120..520)
//   y  880..1080  the title and its line
//   y  470..870, -70..330, -610..-210   the three box rows: the box slot on the left
//                 (x -470..-90), the tier's name, cards per box and count on the right
//   y -1140..-960 the collection button
// Over it, in drawing order: the collection screen, the result panel, the set popup, the phase
// popup, each on a dimmed backdrop that takes every touch.
#pragma once

#include "platform/engine/resources.hpp"
#include "scenes/kit/SceneKit.hpp"

class GachaManager;
class InventoryUI;

namespace velmora::collection_layout {

// Every sprite the room and the collection screen load by name.
void RegisterCollectionSprites(engine::Resources& resources);

// Puts the room's controller on `canvasbox` and builds the room, its popups and the collection
// screen inside it. `canvaslobby` is what closing the room shows again.
GachaManager& BuildBoxRoom(kit::SceneKit& kit, kit::GameObject& canvasbox,
                           kit::GameObject* canvaslobby);

// The collection screen, hidden, as the last child of `parent` so far.
InventoryUI& BuildCollectionScreen(kit::SceneKit& kit, kit::GameObject& parent);

// The result panel, the set popup and the phase popup, hidden, over `canvasbox`.
void BuildBoxRoomPopups(kit::SceneKit& kit, kit::GameObject& canvasbox, GachaManager& room);

// A full-canvas backdrop that dims what lies below and takes every touch.
kit::GameObject* Backdrop(kit::SceneKit& kit, std::string name, kit::GameObject* parent);

inline const kit::Color kOnGold{0.23f, 0.14f, 0.02f, 1.0f};

}  // namespace velmora::collection_layout
