// A button's way to open a box of the room directly: one call, no lock and no shake.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

class GachaManager;

class Performing : public engine::Behaviour {
 public:
  engine::Ref<GachaManager> gachamanager;

  // Opens a box of tier index `id` (0 to 2).
  void performingAction(int id);
};
