#include "scenes/scenes.hpp"

#include "platform/engine/engine.hpp"

namespace velmora {

void RegisterScenes(engine::Engine& engine) {
  (void)engine;
}

}  // namespace velmora
