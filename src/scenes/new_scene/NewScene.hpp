// "New Scene": the cloud-save test screen, a developer screen. Its Save replaces the cloud saved
// game "PlayerData" with a test text, so without developer mode the scene builds nothing and
// sends the player back to "Menu".
//
// Object names tests can find: "Test" (the component), "Canvas", "Save", "Load", "Menu".
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr char kNewScene[] = "New Scene";
inline constexpr int kNewSceneBuildIndex = 5;

void BuildNewScene(engine::Engine& engine);

}  // namespace velmora
