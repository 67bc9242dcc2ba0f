#include "scenes/scenes.hpp"

#include "platform/engine/engine.hpp"
#include "scenes/game_test/GameTestScene.hpp"

namespace velmora {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kGameTestScene, kGameTestBuildIndex, BuildGameTestScene);
}

}  // namespace velmora
