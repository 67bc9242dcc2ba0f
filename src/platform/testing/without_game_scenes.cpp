// The harness as the engine's own tests use it: no game scenes, so they need no game code.
#include "platform/testing/harness.hpp"

namespace engine::testing {

void RegisterDefaultScenes(Engine&) {}

}  // namespace engine::testing
