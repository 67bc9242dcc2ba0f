/*
 * Holds the shared reference, set in Awake only while it is empty.
 */
#include "lobby/MissionManager.hpp"

namespace velmora {

engine::Ref<MissionManager> MissionManager::Instance;

}  // namespace velmora
