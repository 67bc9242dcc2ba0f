/*
 * Builds one popup whose three buttons all call a single Test component, which is created first
 * because its pointer is bound into their callbacks. The developer-mode check comes before any
 * object is made, so a refused run leaves nothing to clean up.
 */
#include "scenes/new_scene/NewScene.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "scenes/kit/SceneKit.hpp"
#include "services/Test.hpp"

namespace velmora {

using kit::On;

void BuildNewScene(engine::Engine& engine) {
  if (!engine.application().developer_mode()) {
    engine::Log::Warning("\"New Scene\" is a developer screen (--dev); back to \"Menu\"");
    engine.LoadScene("Menu");
    return;
  }
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  kit::SceneKit kit(engine);
  Test* test = engine.CreateObject("Test")->AddComponent<Test>();
  kit::GameObject* canvas = kit.Canvas("Canvas");
  kit.Picture("Background", canvas, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight},
              "bg_table_singapore");
  kit::GameObject* panel = kit.Picture("Panel", canvas, {0, 0}, {900, 1100}, "popup");
  kit.Text("Title", panel, {0, 380}, {800, 120}, "Cloud save test", 64.0f, kit::kGold);
  kit.Text("Note", panel, {0, 250}, {800, 120}, "Saves a test text as \"PlayerData\"", 36.0f);
  // The button centres are 170 apart (80, -90, -260) and each button is 128 high, which leaves 42
  // between neighbours.
  kit.Button("Save", panel, {0, 80}, {420, 128}, "Save", On(test, &Test::save));
  kit.Button("Load", panel, {0, -90}, {420, 128}, "Load", On(test, &Test::load));
  kit.Button("Menu", panel, {0, -260}, {420, 128}, "Menu", On(test, &Test::Menu));
}

}  // namespace velmora
