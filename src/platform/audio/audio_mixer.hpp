// Mixer groups: every source can send its output to one group, whose volume in decibels scales
// what the source plays. A mixer exposes named parameters (a group's volume) that the game reads
// and sets in decibels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

inline constexpr float kMinMixerDb = -80.0f;  // silence
inline constexpr float kMaxMixerDb = 20.0f;

// The linear gain of a level in decibels; -80 dB and below is silence.
float DecibelsToGain(float db);

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer)
      : name_(std::move(name)), mixer_(std::move(mixer)) {}

  const std::string& name() const { return name_; }
  // The mixer it belongs to; null once that mixer is gone.
  std::shared_ptr<AudioMixer> audio_mixer() const { return mixer_.lock(); }

  float volume_db() const { return volume_db_; }
  float gain() const { return DecibelsToGain(volume_db_); }

 private:
  friend class AudioMixer;
  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
  float volume_db_ = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }

  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Makes `group`'s volume reachable as the parameter `parameter`.
  void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);

  // Sets an exposed parameter, clamped to -80..20 dB; false (and a log line) when the mixer has
  // no such parameter or the value is not a number.
  bool SetFloat(std::string_view parameter, float db);
  // Reads an exposed parameter; false when there is none.
  bool GetFloat(std::string_view parameter, float& db) const;

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::weak_ptr<AudioMixerGroup>, std::less<>> exposed_;
};

}  // namespace engine
