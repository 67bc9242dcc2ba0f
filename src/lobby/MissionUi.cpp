/*
 * Gives the static Instance reference its one definition; Awake sets it.
 */
#include "lobby/MissionUi.hpp"

namespace velmora {

engine::Ref<MissionUi> MissionUi::Instance;

}  // namespace velmora
