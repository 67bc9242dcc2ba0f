// The cloud-save test screen of "New Scene" (a developer screen): saves a fixed text to the
// cloud saved game "PlayerData", loads it back, and returns to "Menu". The outcome of the last
// save or load is kept in `log`.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"

namespace velmora {

class Test : public engine::Behaviour {
 public:
  // What the save puts in the cloud: the path the player file once had in the game's folder.
  static constexpr const char* kSavedText = "Assets/Resources/PlayerData.json";

  std::string log;
  std::string savecheck;

  void save();
  void load();
  void Menu();
};

}  // namespace velmora
