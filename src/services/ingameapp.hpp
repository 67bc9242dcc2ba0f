// An empty scene behaviour kept for scenes that still name it.
#pragma once

#include "platform/engine/behaviour.hpp"

class ingameapp : public engine::Behaviour {};
