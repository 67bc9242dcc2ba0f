/*
 * Keeps named groups and lets callers set their volume in decibels through exposed parameter
 * names. The mixer owns its groups, while the parameter table and each group's link back hold weak
 * references. A volume set here is only stored; sources pick it up when they ask the group for its
 * gain.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"

namespace engine {

float DecibelsToGain(float db) {
  // Written as a negation so that NaN gives silence too.
  if (!(db > kMinMixerDb))
    return 0.0f;
  // Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and the cap of 20 gives 10.
  return std::pow(10.0f, std::min(db, kMaxMixerDb) / 20.0f);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
  // A weak link back avoids an ownership cycle that would keep both alive.
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), weak_from_this());
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_) {
    if (group->name() == name)
      return group;
  }
  return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter,
                              const std::shared_ptr<AudioMixerGroup>& group) {
  // Exposing a name again points it at the new group.
  exposed_[std::move(parameter)] = group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = exposed_.find(parameter);
  auto group = it == exposed_.end() ? nullptr : it->second.lock();
  if (!group) {
    Log::Warning("AudioMixer '" + name_ + "' has no exposed parameter '" + std::string(parameter) +
                 "'");
    return false;
  }
  // Checked before clamping, because clamp would pass NaN on.
  if (std::isnan(db)) {
    Log::Warning("AudioMixer '" + name_ + "': " + std::string(parameter) +
                 " refused a value that is not a number");
    return false;
  }
  group->volume_db_ = std::clamp(db, kMinMixerDb, kMaxMixerDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto it = exposed_.find(parameter);
  auto group = it == exposed_.end() ? nullptr : it->second.lock();
  if (!group)
    return false;
  db = group->volume_db_;
  return true;
}

}  // namespace engine
