/*
 * Ties each scene's name and build index to the function that builds it. Developer mode is read
 * while RegisterScenes runs, so it must be settled before the call for the box board scene to be
 * known.
 */
#include "scenes/scenes.hpp"

#include "platform/engine/engine.hpp"
#include "scenes/box_show/BoxShowScenes.hpp"
#include "scenes/game_test/GameTestScene.hpp"
#include "scenes/legacy/LegacyScenes.hpp"
#include "scenes/menu/MenuScene.hpp"
#include "scenes/new_scene/NewScene.hpp"

namespace velmora {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kMenuScene, kMenuBuildIndex, BuildMenuScene);
  engine.RegisterScene(kBoxOpeningScene, kBoxOpeningBuildIndex, BuildBoxOpeningScene);
  engine.RegisterScene(kGameTestScene, kGameTestBuildIndex, BuildGameTestScene);
  engine.RegisterScene(kLegacyGameScene, kLegacyGameBuildIndex, BuildLegacyGameScene);
  engine.RegisterScene(kLegacyLobbyScene, kLegacyLobbyBuildIndex, BuildLegacyLobbyScene);
  // Registered in every run, since its builder makes the developer check itself and redirects to
  // the menu.
  engine.RegisterScene(kNewScene, kNewSceneBuildIndex, BuildNewScene);
  // A developer's tool: only a developer build of the run knows the scene.
  if (engine.application().developer_mode())
    engine.RegisterScene(kBoxBoardScene, kBoxBoardBuildIndex, BuildBoxBoardScene);
}

}  // namespace velmora
