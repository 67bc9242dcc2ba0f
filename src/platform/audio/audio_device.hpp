// What the audio system tells an output device: every event in order (for the record), and the
// state of each voice whenever it changes (for the mixer). Positions and finishing are decided
// by the audio system on the game clock, so the game behaves the same with or without sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace engine {

enum class AudioEventKind {
  kPlay,         // a source started its clip
  kPlayOneShot,  // a source started a one-shot clip over its own
  kPause,
  kResume,
  kStop,    // stopped by a call, by disabling or by destruction
  kFinish,  // a clip that does not loop reached its end
  kChange,  // a property changed: `property` names it, `value` holds the new value
};

struct AudioEvent {
  int64_t time_us = 0;  // game time
  int64_t frame = 0;
  AudioEventKind kind = AudioEventKind::kPlay;
  uint64_t source_id = 0;   // the source's instance id
  std::string object_name;  // the source's game object
  std::string clip;         // the clip concerned ("" when none)
  std::string property;     // kChange: "clip", "volume", "pitch", "loop", "mute", "time", ...
  float value = 0.0f;       // kChange: the new value (booleans as 0 or 1)
  bool muted = false;       // whether the source was muted at that moment
};

const char* ToString(AudioEventKind kind);

enum class VoiceState { kStopped, kPlaying, kPaused };

// One sound the mixer renders: a source's clip or one of its one-shots.
struct Voice {
  uint64_t id = 0;
  AudioClipPtr clip;
  VoiceState state = VoiceState::kStopped;
  double position = 0.0;  // seconds, where playback stands as of `seek`
  uint64_t seek = 0;      // changes whenever playback jumps (a play, a new position)
  float gain = 1.0f;      // volume times group gain; 0 when muted
  float pitch = 1.0f;
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual void OnEvent(const AudioEvent& event) = 0;
  // A stopped voice is sent once and may then be forgotten.
  virtual void SetVoice(const Voice& voice) = 0;
};

}  // namespace engine
