/*
 * Holds the static reference that the first awakened DealerStage fills.
 */
#include "table/DealerStage.hpp"

namespace velmora {

engine::Ref<DealerStage> DealerStage::Instance;

}  // namespace velmora
