/*
 * Turns calls on a source into a play state, a position in seconds, events and voices for the
 * output device. Setters store a checked value and report it as a change event, and those that
 * alter the sound then send a voice if something is running. The position is moved by Advance and
 * never read back from the device, so the end of a clip depends only on the time passed in.
 * ResyncGains follows Advance in each update and catches level changes made in the mixer group.
 * The source joins the audio system on first use and leaves it in OnDestroy or the destructor.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace engine {
namespace {

// NaN fails the first comparison and comes out as 0, which is what set_spatial_blend stores for
// it; set_volume turns NaN away before calling this.
float Clamp01(float value) {
  return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

}  // namespace

// The system holds a raw pointer to this source, so it has to be removed before the memory goes.
// system_ is null if the source never registered, if OnDestroy already ran, or if the system was
// destroyed first and cleared it.
AudioSource::~AudioSource() {
  if (system_ != nullptr)
    system_->Unregister(*this);
}

// Registers on first use, so a source that was never changed or played is not in the system's
// list. voice_id_ is valid only after this call, which is why SendVoice makes it before filling
// the voice.
AudioSystem* AudioSource::system() {
  if (system_ == nullptr) {
    system_ = &engine().service<AudioSystem>();
    voice_id_ = system_->Register(*this);
  }
  return system_;
}

void AudioSource::Emit(AudioEventKind kind, std::string property, float value) {
  AudioSystem* audio = system();
  if (audio == nullptr)
    return;
  AudioEvent event;
  event.kind = kind;
  event.source_id = instance_id();
  event.object_name = game_object().name();
  event.clip = clip_ ? clip_->name() : std::string();
  event.property = std::move(property);
  event.value = value;
  event.muted = mute_;
  audio->Emit(std::move(event));
}

float AudioSource::output_gain() const {
  if (mute_)
    return 0.0f;
  return volume_ * (group_ ? group_->gain() : 1.0f);
}

// Sends the full voice rather than a difference, then every one-shot. With the state stopped it
// ends the clip's voice while one-shots go on; only a pause holds them too.
void AudioSource::SendVoice() {
  AudioSystem* audio = system();
  if (audio == nullptr)
    return;
  Voice voice;
  voice.id = voice_id_;
  voice.clip = clip_;
  voice.state = state_;
  voice.position = position_;
  voice.seek = seek_;
  voice.gain = output_gain();
  voice.pitch = pitch_;
  voice.loop = loop_;
  // Kept so that ResyncGains can tell whether the gain has moved since the last send.
  sent_gain_ = voice.gain;
  audio->device().SetVoice(voice);
  for (OneShot& shot : one_shots_)
    SendOneShot(shot, state_ == VoiceState::kPaused ? VoiceState::kPaused : VoiceState::kPlaying);
}

void AudioSource::SendOneShot(OneShot& shot, VoiceState state) {
  AudioSystem* audio = system();
  if (audio == nullptr)
    return;
  Voice voice;
  voice.id = shot.voice;
  voice.clip = shot.clip;
  voice.state = state;
  voice.position = shot.elapsed;
  // A one-shot is never repositioned, so its seek count stays fixed.
  voice.seek = 1;
  voice.gain = output_gain() * shot.scale;
  voice.pitch = pitch_;
  voice.loop = false;
  shot.sent_gain = voice.gain;
  audio->device().SetVoice(voice);
}

// A group's level can change without this source being told, so the gains are compared with those
// last sent. Exact comparison works because both sides come from the same formula. SendVoice
// resends the one-shots as well, hence the early return.
void AudioSource::ResyncGains() {
  if (state_ != VoiceState::kStopped && output_gain() != sent_gain_) {
    SendVoice();
    return;
  }
  for (OneShot& shot : one_shots_) {
    if (output_gain() * shot.scale != shot.sent_gain) {
      SendOneShot(shot, state_ == VoiceState::kPaused ? VoiceState::kPaused : VoiceState::kPlaying);
    }
  }
}

// --- properties

void AudioSource::set_clip(AudioClipPtr clip) {
  if (clip == clip_)
    return;
  if (state_ != VoiceState::kStopped) {
    // The stop is reported while clip_ is still the old clip, because Emit takes the clip name
    // from it. One-shots are left playing.
    state_ = VoiceState::kStopped;
    Emit(AudioEventKind::kStop);
  }
  clip_ = std::move(clip);
  position_ = 0.0;
  position_set_ = false;
  Emit(AudioEventKind::kChange, "clip", clip_ ? clip_->length() : 0.0f);
  SendVoice();
}

void AudioSource::set_volume(float volume) {
  if (std::isnan(volume)) {
    Log::Warning("AudioSource '" + game_object().name() +
                 "': a volume that is not a number is ignored");
    return;
  }
  const float clamped = Clamp01(volume);
  if (clamped == volume_)
    return;
  volume_ = clamped;
  EmitChange("volume", volume_);
  // One-shots are scaled by the source's volume too, so they need the update even when its own
  // clip is stopped.
  if (state_ != VoiceState::kStopped || !one_shots_.empty())
    SendVoice();
}

void AudioSource::set_pitch(float pitch) {
  if (std::isnan(pitch)) {
    Log::Warning("AudioSource '" + game_object().name() +
                 "': a pitch that is not a number is ignored");
    return;
  }
  const float clamped = std::clamp(pitch, -3.0f, 3.0f);
  if (clamped == pitch_)
    return;
  pitch_ = clamped;
  EmitChange("pitch", pitch_);
  if (state_ != VoiceState::kStopped || !one_shots_.empty())
    SendVoice();
}

void AudioSource::set_loop(bool loop) {
  if (loop == loop_)
    return;
  loop_ = loop;
  EmitChange("loop", loop_ ? 1.0f : 0.0f);
  // One-shots never loop, so only the source's own clip matters here.
  if (state_ != VoiceState::kStopped)
    SendVoice();
}

void AudioSource::set_mute(bool mute) {
  if (mute == mute_)
    return;
  mute_ = mute;
  EmitChange("mute", mute_ ? 1.0f : 0.0f);
  if (state_ != VoiceState::kStopped || !one_shots_.empty())
    SendVoice();
}

void AudioSource::set_time(float seconds) {
  // Without a clip the length is 0, so any time set before set_clip becomes 0, and set_clip clears
  // the position anyway. With a 2 second clip, 5 becomes 2 and -1 becomes 0.
  const double length = clip_ ? clip_->length() : 0.0;
  const double clamped = std::isfinite(seconds) ? std::clamp<double>(seconds, 0.0, length) : 0.0;
  position_ = clamped;
  position_set_ = true;
  EmitChange("time", static_cast<float>(position_));
  if (state_ != VoiceState::kStopped) {
    // The seek count rises here and in Play, but not for gain or pitch updates, which sets a jump
    // in position apart from them.
    ++seek_;
    SendVoice();
  }
}

void AudioSource::set_spatial_blend(float blend) {
  const float clamped = Clamp01(blend);
  if (clamped == spatial_blend_)
    return;
  spatial_blend_ = clamped;
  EmitChange("spatial_blend", spatial_blend_);
}

void AudioSource::set_rolloff_mode(AudioRolloffMode mode) {
  if (mode == rolloff_mode_)
    return;
  rolloff_mode_ = mode;
  EmitChange("rolloff_mode", static_cast<float>(mode));
}

void AudioSource::set_max_distance(float distance) {
  // NaN or infinity falls back to the current distance, so the next check returns without an
  // event.
  const float clamped = std::isfinite(distance) ? std::max(distance, 0.01f) : max_distance_;
  if (clamped == max_distance_)
    return;
  max_distance_ = clamped;
  EmitChange("max_distance", max_distance_);
}

void AudioSource::set_priority(int priority) {
  const int clamped = std::clamp(priority, 0, 256);
  if (clamped == priority_)
    return;
  priority_ = clamped;
  EmitChange("priority", static_cast<float>(priority_));
}

void AudioSource::set_output_audio_mixer_group(std::shared_ptr<AudioMixerGroup> group) {
  if (group == group_)
    return;
  group_ = std::move(group);
  Emit(AudioEventKind::kChange, "output_group", 0.0f);
  if (state_ != VoiceState::kStopped || !one_shots_.empty())
    SendVoice();
}

// --- playback

void AudioSource::Play() {
  if (!is_active_and_enabled()) {
    Log::Warning("Can not play a disabled audio source ('" + game_object().name() + "')");
    return;
  }
  if (!clip_)
    return;
  // Backward play starts at the end, since from 0 it would finish on the next Advance. The flag is
  // used up here, so a second Play starts over instead of reusing an old set_time.
  if (!position_set_)
    position_ = pitch_ < 0.0f ? clip_->length() : 0.0;
  position_set_ = false;
  state_ = VoiceState::kPlaying;
  ++seek_;
  system()->NotePlayed(clip_->name());
  Emit(AudioEventKind::kPlay);
  SendVoice();
}

void AudioSource::Pause() {
  if (state_ != VoiceState::kPlaying)
    return;
  state_ = VoiceState::kPaused;
  Emit(AudioEventKind::kPause);
  SendVoice();  // one-shots pause with the clip
}

void AudioSource::Resume() {
  if (state_ != VoiceState::kPaused)
    return;
  state_ = VoiceState::kPlaying;
  Emit(AudioEventKind::kResume);
  SendVoice();
}

void AudioSource::StopOneShots() {
  for (OneShot& shot : one_shots_)
    SendOneShot(shot, VoiceState::kStopped);
  one_shots_.clear();
}

void AudioSource::Stop() {
  // Read before anything is reset. Stopping an idle source then sends no event or voice, which
  // keeps the second Stop quiet when OnDestroy follows OnDisable.
  const bool was_stopped = state_ == VoiceState::kStopped && one_shots_.empty();
  state_ = VoiceState::kStopped;
  position_ = 0.0;
  position_set_ = false;
  StopOneShots();
  if (was_stopped)
    return;
  Emit(AudioEventKind::kStop);
  SendVoice();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volume_scale) {
  if (!clip) {
    Log::Warning("PlayOneShot was called with a null audio clip on '" + game_object().name() + "'");
    return;
  }
  if (!is_active_and_enabled()) {
    Log::Warning("Can not play a disabled audio source ('" + game_object().name() + "')");
    return;
  }
  AudioSystem* audio = system();
  OneShot shot;
  shot.voice = audio->NextVoiceId();
  shot.clip = std::move(clip);
  // A scale above 1 is allowed, a negative one becomes silence, and NaN or infinity counts as 1.
  shot.scale = std::isfinite(volume_scale) ? std::max(volume_scale, 0.0f) : 1.0f;
  audio->NotePlayed(shot.clip->name());
  // Built by hand because the Emit helper would name the source's own clip, not the one-shot's.
  AudioEvent event;
  event.kind = AudioEventKind::kPlayOneShot;
  event.source_id = instance_id();
  event.object_name = game_object().name();
  event.clip = shot.clip->name();
  event.value = shot.scale;
  event.muted = mute_;
  audio->Emit(std::move(event));
  // Stored first, so that SendOneShot records sent_gain in the element ResyncGains will look at.
  one_shots_.push_back(std::move(shot));
  SendOneShot(one_shots_.back(), VoiceState::kPlaying);
}

void AudioSource::Advance(double seconds) {
  if (state_ == VoiceState::kPlaying && clip_) {
    const double length = clip_->length();
    position_ += seconds * pitch_;
    // The end depends on direction: the clip's length going forward, 0 going backward.
    const bool past_end = pitch_ >= 0.0f ? position_ >= length : position_ <= 0.0;
    if (past_end) {
      // A loop keeps the overshoot: with length 2, position 2.5 becomes 0.5 and -0.3 becomes 1.7.
      // An empty clip finishes instead, as fmod by zero would give NaN.
      if (loop_ && length > 0.0) {
        position_ = std::fmod(position_, length);
        if (position_ < 0.0)
          position_ += length;
      } else {
        state_ = VoiceState::kStopped;
        position_ = 0.0;
        position_set_ = false;
        Emit(AudioEventKind::kFinish);
        SendVoice();
      }
    }
  }
  // A paused source holds its one-shots where they are.
  if (state_ == VoiceState::kPaused)
    return;
  for (size_t i = 0; i < one_shots_.size();) {
    OneShot& shot = one_shots_[i];
    // One-shots count time played whatever the direction, so a pitch of -2 uses them up twice as
    // fast as 1.
    shot.elapsed += seconds * std::fabs(pitch_);
    if (shot.elapsed >= shot.clip->length()) {
      SendOneShot(shot, VoiceState::kStopped);
      // The next one-shot moves into slot i, so the index stays put.
      one_shots_.erase(one_shots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// --- lifecycle

void AudioSource::OnEnable() {
  if (play_on_awake_ && clip_)
    Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  // Stop comes first, while system_ is still set, so the last voices and the stop event reach the
  // device.
  Stop();
  if (system_ != nullptr)
    system_->Unregister(*this);
  system_ = nullptr;
}

}  // namespace engine
