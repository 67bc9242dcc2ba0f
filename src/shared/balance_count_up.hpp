// The balance count-up of the table, the lobby and the box room: after a wait, a label counts
// from one balance to another over one second ("###,###,###", 0 as an empty text), while the
// caller changes the balance itself. Count-ups started close together run side by side.
#pragma once

#include <cstdint>

#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

// Writes the two values to the log first; a missing label counts nothing.
void CountUpBalance(const engine::Ref<engine::Label>& label, int32_t from, int32_t to,
                    float wait_seconds);

}  // namespace velmora
