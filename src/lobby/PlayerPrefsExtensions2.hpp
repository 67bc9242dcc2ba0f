// The twin of PlayerPrefsExtensions: the same four operations on stored longs, for callers that
// name it. Nothing of its own.
#pragma once

#include "lobby/StoredLong.hpp"

namespace velmora {

class PlayerPrefsExtensions2 : public StoredLong {};

}  // namespace velmora
