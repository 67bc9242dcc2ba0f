// Small helpers the files of the audio manager share.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_mixer.hpp"

namespace audio_manager_detail {

inline float Clamp01(float value) {
  return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// The mixer's value of an exposed parameter in dB; 0 dB when the mixer has no such parameter.
inline float MixerValue(const std::shared_ptr<engine::AudioMixerGroup>& group,
                        const std::string& parameter) {
  float value = 0.0f;
  if (auto mixer = group->audio_mixer())
    mixer->GetFloat(parameter, value);
  return value;
}

}  // namespace audio_manager_detail
