// The harness as the game's tests use it: every scene of the game is registered.
#include "platform/testing/harness.hpp"
#include "scenes/scenes.hpp"

namespace engine::testing {

void RegisterDefaultScenes(Engine& engine) {
  velmora::RegisterScenes(engine);
}

}  // namespace engine::testing
