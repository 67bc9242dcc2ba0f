// The regions of the table scene, each built by its own function over the shared canvas.
// BuildGameTestScene calls them top to bottom; later screens that live at the table add a region
// of their own here.
#pragma once

#include "platform/engine/engine.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora {

class Game;

namespace table_layout {

// Chips and bet spots are drawn this large in canvas units (about 66 canvas units wide).
inline constexpr float kChipScale = 66.51075f;

struct TableScene {
  kit::SceneKit& kit;
  Game& game;
  kit::GameObject& canvas;
};

// Every sprite the table asks for by name.
void RegisterTableSprites(engine::Resources& resources);
engine::Prefab CardPrefab();
engine::Prefab ChipPrefab();

void BuildFelt(const TableScene& scene);
void BuildTopBar(const TableScene& scene);
void BuildDealerArea(const TableScene& scene);
void BuildNotices(const TableScene& scene);
void BuildPlayerArea(const TableScene& scene);
void BuildChipRack(const TableScene& scene);
void BuildControlPanels(const TableScene& scene);
void BuildEffects(const TableScene& scene);
void BuildPopups(const TableScene& scene);

}  // namespace table_layout
}  // namespace velmora
