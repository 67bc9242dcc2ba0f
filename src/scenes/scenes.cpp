/*
 * Gives the engine the table scene's name, build index and builder function.
 */
#include "scenes/scenes.hpp"

#include "platform/engine/engine.hpp"
#include "scenes/GameTestScene.hpp"

namespace velmora {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kGameTestScene, kGameTestBuildIndex, BuildGameTestScene);
}

}  // namespace velmora
