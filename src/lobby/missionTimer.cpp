/*
 * Gives the static Instance reference its one definition; Awake sets it.
 */
#include "lobby/missionTimer.hpp"

namespace velmora {

engine::Ref<missionTimer> missionTimer::Instance;

}  // namespace velmora
