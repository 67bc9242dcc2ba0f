// Registers every scene of the game with the engine, by name and build index.
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

void RegisterScenes(engine::Engine& engine);

}  // namespace velmora
