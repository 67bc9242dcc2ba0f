// The device of tests and of machines without sound: it renders nothing. For tests it keeps the
// newest events (a window of a set size), so a test can assert what was played, paused, stopped
// or changed, and when; by default it keeps none, so a long session without sound stays flat.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(size_t event_window = 0) : event_window_(event_window) {}

  const char* name() const override { return "null"; }
  void OnEvent(const AudioEvent& event) override;
  void SetVoice(const Voice& voice) override;

  // How many of the newest events are kept; 0 keeps none.
  size_t event_window() const { return event_window_; }
  void set_event_window(size_t events);

  // The kept events, oldest first.
  const std::deque<AudioEvent>& events() const { return events_; }
  // The events of one kind, or the changes of one property (kind kChange).
  std::vector<AudioEvent> events(AudioEventKind kind) const;
  std::vector<AudioEvent> changes(std::string_view property) const;
  void clear() { events_.clear(); }

  // Voices currently playing (not paused), as the mixer would hear them.
  int playing_voices() const { return static_cast<int>(playing_.size()); }

 private:
  size_t event_window_;
  std::deque<AudioEvent> events_;
  std::vector<uint64_t> playing_;
};

}  // namespace engine
