#include "lobby/levelManager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {

void levelManager::LevelInit() {
  Level = engine().prefs().GetInt(keys::kLevel, 1);
  xp = engine().prefs().GetInt(keys::kXp, 0);
}

// No level table yet: the experience is only kept.
void levelManager::LevelCheck() {
  engine().prefs().SetInt(keys::kLevel, Level);
  engine().prefs().SetInt(keys::kXp, xp);
}

void levelManager::GainExperience(int experiencePoints) {
  xp = SaturatingAdd(xp, experiencePoints);
}

}  // namespace velmora
