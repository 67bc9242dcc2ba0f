/*
 * Gives the static Instance reference its one definition outside the class.
 */
#include "lobby/Userinfopopup.hpp"

namespace velmora {

engine::Ref<Userinfopopup> Userinfopopup::Instance;

}  // namespace velmora
