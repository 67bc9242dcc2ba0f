/*
 * Holds the shared reference, filled by whichever BoxPick wakes while it is empty.
 */
#include "collection/BoxPick.hpp"

namespace velmora {

engine::Ref<BoxPick> BoxPick::Instance;

}  // namespace velmora
