#include "scenes/scenes.hpp"

#include "platform/engine/engine.hpp"
#include "scenes/game_test/GameTestScene.hpp"
#include "scenes/legacy/LegacyScenes.hpp"
#include "scenes/new_scene/NewScene.hpp"

namespace velmora {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kGameTestScene, kGameTestBuildIndex, BuildGameTestScene);
  engine.RegisterScene(kLegacyGameScene, kLegacyGameBuildIndex, BuildLegacyGameScene);
  engine.RegisterScene(kLegacyLobbyScene, kLegacyLobbyBuildIndex, BuildLegacyLobbyScene);
  engine.RegisterScene(kNewScene, kNewSceneBuildIndex, BuildNewScene);
}

}  // namespace velmora
