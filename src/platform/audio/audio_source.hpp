// A component that plays clips: its own clip (play, pause, resume, stop, looping, a play
// position) and one-shots laid over it. The audio system advances it on the game clock each frame
// and tells the output device about every change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/engine/behaviour.hpp"

namespace engine {

class AudioSystem;

// How a 3D source fades with distance.
enum class AudioRolloffMode { kLogarithmic, kLinear, kCustom };

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Changing the clip stops the source and puts the play position back to the start.
  const AudioClipPtr& clip() const { return clip_; }
  void set_clip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void set_volume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);  // -3..3; negative plays backwards
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  // The play position in seconds. Set before Play it is where Play starts.
  float time() const { return static_cast<float>(position_); }
  void set_time(float seconds);

  float spatial_blend() const { return spatial_blend_; }
  void set_spatial_blend(float blend);  // 0 is 2D, 1 fully 3D
  AudioRolloffMode rolloff_mode() const { return rolloff_mode_; }
  void set_rolloff_mode(AudioRolloffMode mode);
  float max_distance() const { return max_distance_; }
  void set_max_distance(float distance);
  int priority() const { return priority_; }
  void set_priority(int priority);  // 0 (highest) .. 256
  const std::shared_ptr<AudioMixerGroup>& output_audio_mixer_group() const { return group_; }
  void set_output_audio_mixer_group(std::shared_ptr<AudioMixerGroup> group);
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool value) { play_on_awake_ = value; }

  // Playing its own clip and not paused (one-shots do not count).
  bool is_playing() const { return state_ == VoiceState::kPlaying; }
  bool is_paused() const { return state_ == VoiceState::kPaused; }
  int one_shots_playing() const { return static_cast<int>(one_shots_.size()); }

  // Starts the clip from the position set since the last play or stop, else from the start.
  void Play();
  void Pause();
  // Continues a paused source; a stopped one stays stopped.
  void Resume();
  // Stops the clip and every one-shot; the play position goes back to the start.
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volume_scale = 1.0f);

  // What the mixer multiplies the clip by: volume, group gain, mute.
  float output_gain() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  struct OneShot {
    uint64_t voice = 0;
    AudioClipPtr clip;
    float scale = 1.0f;
    double elapsed = 0.0;
    float sent_gain = -1.0f;
  };

  AudioSystem* system();
  void Advance(double seconds);
  void ResyncGains();
  void SendVoice();
  void SendOneShot(OneShot& shot, VoiceState state);
  void Emit(AudioEventKind kind, std::string property = {}, float value = 0.0f);
  void EmitChange(const char* property, float value) {
    Emit(AudioEventKind::kChange, property, value);
  }
  void StopOneShots();

  AudioSystem* system_ = nullptr;
  uint64_t voice_id_ = 0;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  double position_ = 0.0;
  bool position_set_ = false;  // a position was set since the last play or stop
  uint64_t seek_ = 0;
  float spatial_blend_ = 0.0f;
  AudioRolloffMode rolloff_mode_ = AudioRolloffMode::kLogarithmic;
  float max_distance_ = 500.0f;
  int priority_ = 128;
  std::shared_ptr<AudioMixerGroup> group_;
  bool play_on_awake_ = true;
  VoiceState state_ = VoiceState::kStopped;
  float sent_gain_ = -1.0f;
  std::vector<OneShot> one_shots_;
};

}  // namespace engine
