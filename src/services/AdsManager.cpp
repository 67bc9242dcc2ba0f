/*
 * Defines the shared reference, empty until an AdsManager wakes.
 */
#include "services/AdsManager.hpp"

namespace velmora {

engine::Ref<AdsManager> AdsManager::Instance;

}  // namespace velmora
