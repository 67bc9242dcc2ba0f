// A small scene that shows every kind of thing the desktop renderer draws (started with the
// hidden option --demo): the table felt, world cards in sorting order (one turning), chips,
// rich and Korean text, buttons in their states, a particle burst.
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr const char* kRendererDemoScene = "RendererDemo";

void RegisterRendererDemo(engine::Engine& engine);

}  // namespace velmora
