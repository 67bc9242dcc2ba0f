/*
 * Gives the static Instance reference its one definition; Awake sets it.
 */
#include "lobby/popupManager.hpp"

namespace velmora {

engine::Ref<popupManager> popupManager::Instance;

}  // namespace velmora
