// The title menu's lock marks of the Macao and Vegas tables, kept for the scene; nothing reads
// them.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class CasinoUnlock : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> stageUnlock2;
  engine::Ref<engine::GameObject> stageUnlock3;
};

}  // namespace velmora
