// The device of tests and of machines without sound: it renders nothing and records every event,
// so a test can assert what was played, paused, stopped or changed, and when.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  void OnEvent(const AudioEvent& event) override { events_.push_back(event); }
  void SetVoice(const Voice& voice) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  // The events of one kind, or the changes of one property (kind kChange).
  std::vector<AudioEvent> events(AudioEventKind kind) const;
  std::vector<AudioEvent> changes(std::string_view property) const;
  void clear() { events_.clear(); }

  // Voices currently playing (not paused), as the mixer would hear them.
  int playing_voices() const { return playing_voices_; }

 private:
  std::vector<AudioEvent> events_;
  std::vector<uint64_t> playing_;
  int playing_voices_ = 0;
};

}  // namespace engine
