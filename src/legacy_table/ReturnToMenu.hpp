// The way out of the practice table: its back button loads the scene "Lobby", which hands the
// player on to the title menu at once.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class ReturnToMenu : public engine::Behaviour {
 public:
  void Start() override;
  void LoadMenu();
};

}  // namespace velmora
