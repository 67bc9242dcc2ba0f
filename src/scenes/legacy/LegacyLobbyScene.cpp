// The scene "Lobby": where the practice table's back button leads. It hands the player on to the
// title menu at once; its button does the same again.
#include "legacy_table/ReturnToMenu.hpp"
#include "platform/engine/ui/image.hpp"
#include "scenes/kit/SceneKit.hpp"
#include "scenes/legacy/LegacyScenes.hpp"

namespace velmora {

void BuildLegacyLobbyScene(engine::Engine& engine) {
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  kit::SceneKit kit(engine);
  kit::GameObject* canvas = kit.Canvas("Canvas");
  kit.Picture("Felt", canvas, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, "bg_table_practice");
  // Clear of the felt's printing: the logo under the rail, the rest below the table's name.
  kit.Picture("Logo", canvas, {0, 850}, {800, 400}, "logo");
  kit.Text("LobbyCaption", canvas, {0, -700}, {900, 120}, "Back to the casino...", 60.0f,
           kit::kCream);
  auto* exit = canvas->AddComponent<ReturnToMenu>();
  kit::GameObject* button = kit.Button("MenuBtn", canvas, {0, -900}, {360, 130}, "Menu",
                                       kit::On(exit, &ReturnToMenu::LoadMenu), kit::Color::White());
  kit::EnsureSprite(engine.resources(), "btn_gold");
  button->GetComponent<engine::Image>()->set_sprite(engine.resources().LoadSprite("btn_gold"));
}

}  // namespace velmora
