// Table clips go through the audio manager when one is alive; a table loaded on its own (no menu
// before it) is silent rather than failing.
#pragma once

#include <string>

#include "audio/AudioManager.hpp"

namespace velmora {

inline void PlayTableSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Inst())
    audio->PlaySFX(name);
}

}  // namespace velmora
