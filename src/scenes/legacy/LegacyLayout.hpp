// The regions of the scene "Game", each built by its own function over the shared canvas.
#pragma once

#include "scenes/kit/SceneKit.hpp"

namespace velmora {

class Game2;

namespace legacy_layout {

struct LegacyScene {
  kit::SceneKit& kit;
  Game2& game;
  kit::GameObject& canvas;
};

// A button drawn with the button art of that colour ("btn_gold", "btn_green", ...).
kit::GameObject* ArtButton(const LegacyScene& scene, std::string name, kit::GameObject* parent,
                           kit::Vec2 position, kit::Vec2 size, std::string caption,
                           std::function<void()> action, std::string_view art = "btn_gold");

engine::Prefab CardPrefab();

void BuildFelt(const LegacyScene& scene);
void BuildTopBar(const LegacyScene& scene);
void BuildDealerArea(const LegacyScene& scene);
void BuildNotices(const LegacyScene& scene);
void BuildPlayerArea(const LegacyScene& scene);
void BuildChipRow(const LegacyScene& scene);
void BuildControlPanels(const LegacyScene& scene);
void BuildPopups(const LegacyScene& scene);

}  // namespace legacy_layout
}  // namespace velmora
