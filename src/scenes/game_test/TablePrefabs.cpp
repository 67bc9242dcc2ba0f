// The card and chip templates of the table, the sprites it loads by name and the faces of its
// buttons.
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "shared/card_id.hpp"
#include "shared/stage_table.hpp"
#include "table/Card.hpp"
#include "table/chipMove.hpp"

namespace velmora::table_layout {

// Covers the card faces, both backs and the art of every stage, not just the stored one. Button
// faces are left out because Face registers its own.
void RegisterTableSprites(engine::Resources& resources) {
  for (const std::string& id : DeckOrder())
    kit::EnsureSprite(resources, id);
  kit::EnsureSprite(resources, "backB");
  kit::EnsureSprite(resources, "backR");
  for (int stage = 0; stage < kStageCount; ++stage) {
    const StageInfo& info = StageTable(stage);
    for (std::string_view chip : info.chip_images)
      kit::EnsureSprite(resources, chip);
    kit::EnsureSprite(resources, info.table_background);
    kit::EnsureSprite(resources, info.dealer_portrait);
  }
}

void Face(const TableScene& scene, kit::GameObject* button, std::string_view face,
          kit::Color caption) {
  // Registered before the load below, so a caller can pass a face that RegisterTableSprites never
  // listed.
  kit::EnsureSprite(scene.kit.engine().resources(), face);
  if (auto* image = button->GetComponent<engine::Image>()) {
    image->set_sprite(scene.kit.engine().resources().LoadSprite(face));
    // White replaces the colour the button was built with, which may be fully clear.
    image->set_color(kit::Color::White());
  }
  // Passing true includes inactive objects: the side bet's switches get their faces while their
  // panel is already hidden.
  if (auto* label = button->GetComponentInChildren<engine::Label>(true)) {
    label->set_color(caption);
    label->set_bold(true);
  }
}

engine::Prefab CardPrefab() {
  engine::Prefab prefab;
  prefab.name = "Card";
  // Captures nothing, so it stays valid after this function returns. The backs load only when a
  // card is built, so RegisterTableSprites has to come first.
  prefab.build = [](kit::GameObject& root) {
    root.transform().set_local_scale({0.4f, 0.4f, 1.0f});
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    // With the 0.4 scale above, a card measures 0.56 by 0.76 in its parent's units.
    renderer->set_size({1.4f, 1.9f});
    auto* card = root.AddComponent<Card>();
    card->backB = root.engine().resources().LoadSprite("backB");
    card->backR = root.engine().resources().LoadSprite("backR");
    card->score = 0;
  };
  return prefab;
}

engine::Prefab ChipPrefab() {
  engine::Prefab prefab;
  prefab.name = "Chip";
  prefab.build = [](kit::GameObject& root) {
    root.transform().set_local_scale({kChipScale, kChipScale, 0.0f});
    // A unit size leaves the drawn width to the scale alone: 1 x 66.51.
    root.AddComponent<engine::SpriteRenderer>()->set_size({1.0f, 1.0f});
    root.AddComponent<chipMove>();
  };
  return prefab;
}

}  // namespace velmora::table_layout
