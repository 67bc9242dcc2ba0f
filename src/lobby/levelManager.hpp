// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class levelManager : public engine::InstanceBehaviour<levelManager> {
 public:
  int Level = 1;
  int xp = 0;
  bool islevelup = false;

  void LevelInit();
  void LevelCheck();
  void LevelRewardUI() {}
  void GainExperience(int experiencePoints);
  void LevelRestart() {}
  void LevelClaim(int id) { (void)id; }
};

}  // namespace velmora
