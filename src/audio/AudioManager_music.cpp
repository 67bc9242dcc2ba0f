// The audio manager's background music: the music sources, playing, stopping and pausing, and
// the two transitions the per-frame pass advances.
#include <algorithm>
#include <cmath>

#include "audio/AudioManager.hpp"
#include "audio/AudioManager_helpers.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace {

using audio_manager_detail::Clamp01;
using engine::AudioSource;
using engine::Log;

}  // namespace

// --- the music source

AudioSource* AudioManager::ConfigureAudioSource(AudioSource* audioSource) {
  // A null source is handed back as null, so the result of a failed lookup can be passed straight
  // in; otherwise the same pointer comes back configured.
  if (audioSource == nullptr)
    return nullptr;
  audioSource->set_output_audio_mixer_group(_musicMixerGroup);
  audioSource->set_play_on_awake(false);
  audioSource->set_spatial_blend(0.0f);
  audioSource->set_rolloff_mode(engine::AudioRolloffMode::kLinear);
  audioSource->set_loop(true);
  // The volume comes from the saved preference, or from _musicVolume when none is stored. A caller
  // that wants another starting level has to set it after this call, as PlayMusicCore does for the
  // second source.
  audioSource->set_volume(LoadBGMVolume());
  audioSource->set_mute(!_musicOn);
  return audioSource;
}

// Looks at the music source alone; a missing source counts as not playing.
bool AudioManager::IsMusicPlaying() const {
  AudioSource* source = Shared().musicSource.get();
  return source != nullptr && source->is_playing();
}

// --- playing, stopping and pausing

void AudioManager::PlayMusicCore(const Clip& clip, MusicTransition transition,
                                 float transition_duration, float volume, float pitch,
                                 float playback_position) {
  // CurrentClip remains the outgoing clip until a transition ends, so a null clip or a request for
  // the clip on record changes nothing, not even volume or pitch.
  ClassState& shared = Shared();
  if (!clip || clip == shared.backgroundMusic.CurrentClip)
    return;
  // A duration that is not a finite number could never finish: switch at once instead.
  const bool endless = !std::isfinite(transition_duration);
  // Without a current clip there is nothing to fade from, so even a requested fade becomes an
  // immediate switch. This branch comes before the check for a running transition, so a Swift
  // request wins over a fade under way.
  if (transition == MusicTransition::Swift || transition_duration <= 0.0f || endless ||
      !shared.backgroundMusic.CurrentClip) {
    // Also drops a pending transition: it clears NextClip and removes the second source.
    // SetBGMVolume then replaces whatever level a half-finished fade left on the music source.
    PlayBackgroundMusic(clip, playback_position, pitch);
    SetBGMVolume(volume);
    return;
  }
  // A set NextClip is the mark of a running transition. Overwriting it here would change the
  // target halfway and leave the first cross-fade source without a reference.
  if (shared.backgroundMusic.NextClip) {
    Log::Warning(
        "Trying to perform a transition on the background music while one is still active");
    return;
  }
  // From here on the per-frame methods do the work. transitionTime starts at the full duration and
  // counts down, and musicVolCap freezes the level that the transition starts from and must end
  // on.
  shared.backgroundMusic.NextClip = clip;
  shared.backgroundMusic.MusicTransition = transition;
  shared.backgroundMusic.TransitionDuration = transition_duration;
  shared.transitionTime = transition_duration;
  shared.musicVolCap = _musicVolume;
  // A linear fade needs no second source: FadeOutFadeInBackgroundMusic swaps the clip on the music
  // source itself.
  if (transition != MusicTransition::CrossFade)
    return;

  AudioSource* second = ConfigureAudioSource(game_object().AddComponent<AudioSource>());
  // Replaces the level ConfigureAudioSource has just set. SetBGMVolume keeps _musicVolume and
  // currentMusicVol equal, so the difference is normally 0 (0.8 - 0.8) and the new clip starts
  // silent.
  second->set_volume(Clamp01(shared.musicVolCap - shared.currentMusicVol));
  second->set_priority(0);
  shared.crossfadeSource = second;
  PlayMusicFromSource(second, clip, 0.0f, pitch);
}

// The overloads below fill in what the caller leaves out and end in PlayMusicCore, so its checks
// hold for them too.
void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
                           float volume, float pitch, float playback_position) {
  PlayMusicCore(clip, transition, transition_duration, volume, pitch, playback_position);
}

// Normal pitch, from the start of the clip.
void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
                           float volume) {
  PlayMusicCore(clip, transition, transition_duration, volume, 1.0f, 0.0f);
}

// Passing the current _musicVolume means that an immediate switch keeps the level as it is.
void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition,
                           float transition_duration) {
  PlayMusicCore(clip, transition, transition_duration, _musicVolume, 1.0f, 0.0f);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition) {
  // The transition takes one second for a cross-fade, and one second for each half of a linear
  // fade.
  PlayMusicCore(clip, transition, 1.0f, _musicVolume, 1.0f, 0.0f);
}

void AudioManager::PlayBGM(const Clip& clip) {
  // The duration has no effect here, since Swift switches at once.
  PlayMusicCore(clip, MusicTransition::Swift, 1.0f, _musicVolume, 1.0f, 0.0f);
}

// The name overloads look the clip up in the playlist first. If the lookup yields no clip,
// PlayMusicCore ignores the request and the present music plays on.
void AudioManager::PlayBGM(const std::string& clip_name, MusicTransition transition,
                           float transition_duration, float volume, float pitch,
                           float playback_position) {
  PlayBGM(GetClipFromPlaylist(clip_name), transition, transition_duration, volume, pitch,
          playback_position);
}

void AudioManager::PlayBGM(const std::string& clip_name, MusicTransition transition,
                           float transition_duration, float volume) {
  PlayBGM(GetClipFromPlaylist(clip_name), transition, transition_duration, volume);
}

void AudioManager::PlayBGM(const std::string& clip_name, MusicTransition transition,
                           float transition_duration) {
  PlayBGM(GetClipFromPlaylist(clip_name), transition, transition_duration);
}

void AudioManager::PlayBGM(const std::string& clip_name, MusicTransition transition) {
  PlayBGM(GetClipFromPlaylist(clip_name), transition);
}

void AudioManager::PlayBGM(const std::string& clip_name) {
  PlayBGM(GetClipFromPlaylist(clip_name));
}

// The path overloads differ from the name overloads in where the clip comes from: LoadClip instead
// of the playlist. A null clip is ignored here as well.
void AudioManager::PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                                   float transition_duration, float volume, float pitch,
                                   float playback_position) {
  PlayBGM(LoadClip(clip_path, false), transition, transition_duration, volume, pitch,
          playback_position);
}

void AudioManager::PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                                   float transition_duration, float volume) {
  PlayBGM(LoadClip(clip_path, false), transition, transition_duration, volume);
}

void AudioManager::PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                                   float transition_duration) {
  PlayBGM(LoadClip(clip_path, false), transition, transition_duration);
}

void AudioManager::PlayBGMFromPath(const std::string& clip_path, MusicTransition transition) {
  PlayBGM(LoadClip(clip_path, false), transition);
}

void AudioManager::PlayBGMFromPath(const std::string& clip_path) {
  PlayBGM(LoadClip(clip_path, false));
}

void AudioManager::StopBGM() {
  if (AudioSource* source = Shared().musicSource.get(); source != nullptr && source->is_playing())
    source->Stop();
}

// A source that is not playing is left alone, as in StopBGM.
void AudioManager::PauseBGM() {
  if (AudioSource* source = Shared().musicSource.get(); source != nullptr && source->is_playing())
    source->Pause();
}

// The reverse test of PauseBGM: a source that is already playing is not resumed again.
void AudioManager::ResumeBGM() {
  if (AudioSource* source = Shared().musicSource.get(); source != nullptr && !source->is_playing())
    source->Resume();
}

// --- switching clips and the transitions

void AudioManager::PlayMusicFromSource(AudioSource* audio_source, const Clip& clip,
                                       float playback_position, float pitch) {
  if (audio_source == nullptr) {
    Log::Error("AudioManager: the music source to play on is missing");
    return;
  }
  // The clip is set before the time, because the position refers to the clip the source holds, and
  // both are in place before Play.
  audio_source->set_clip(clip);
  audio_source->set_time(playback_position);
  // Pitch is held to -3 to 3, so a request for 5 plays at 3. Negative values are let through.
  audio_source->set_pitch(std::clamp(pitch, -3.0f, 3.0f));
  audio_source->Play();
}

// The clip is taken by value on purpose: the transitions pass backgroundMusic.NextClip itself,
// which is cleared below before the clip is stored as CurrentClip. A reference would be null by
// then.
void AudioManager::PlayBackgroundMusic(Clip clip, float playback_position, float pitch) {
  ClassState& shared = Shared();
  PlayMusicFromSource(shared.musicSource.get(), clip, playback_position, pitch);
  shared.backgroundMusic.NextClip = nullptr;
  shared.backgroundMusic.CurrentClip = std::move(clip);
  // Comes last, so the music source is already playing the clip when the second source stops.
  // Position and pitch read from the second source were evaluated as arguments before this call.
  RemoveCrossfadeSource();
}

void AudioManager::RemoveCrossfadeSource() {
  AudioSource* second = Shared().crossfadeSource.get();
  // The shared reference is cleared before the source is destroyed, so it does not point at a
  // source on its way out. Finding no second source is the ordinary case after an immediate switch
  // or a linear fade.
  Shared().crossfadeSource = nullptr;
  if (second == nullptr)
    return;
  second->Stop();
  engine().Destroy(second);
}

// One frame of the linear fade: the old clip fades out, then the new one fades in, each over the
// full duration, so a duration of 2 s takes about 4 s. NextClip must be set when this runs:
// PlayBackgroundMusic leaves MusicTransition as it was, so the kind alone does not tell that a
// fade is pending.
void AudioManager::FadeOutFadeInBackgroundMusic() {
  ClassState& shared = Shared();
  if (shared.backgroundMusic.MusicTransition != MusicTransition::LinearFade)
    return;
  AudioSource* source = shared.musicSource.get();
  if (source == nullptr)
    return;
  const float elapsed = engine().time().delta_time();
  const float duration = shared.backgroundMusic.TransitionDuration;
  // Clips are told apart by identity: two clips may share a name.
  if (source->clip() != shared.backgroundMusic.NextClip) {
    // Which clip the source holds tells the two halves apart. While it is still the old one, time
    // runs down: with a cap of 0.8 and a duration of 2 s, 0.5 s in gives 0.8 * 1.5 / 2 = 0.6.
    shared.transitionTime -= elapsed;
    source->set_volume(shared.musicVolCap * Clamp01(shared.transitionTime / duration));
    if (source->volume() <= 0.0f) {
      // The last frame usually overshoots below zero; resetting the time lets the fade-in count
      // from exactly 0. With a cap of 0 this point is reached on the first frame.
      shared.transitionTime = 0.0f;
      source->set_volume(0.0f);
      PlayMusicFromSource(source, shared.backgroundMusic.NextClip, 0.0f, source->pitch());
    }
    return;
  }
  shared.transitionTime += elapsed;
  source->set_volume(shared.musicVolCap * Clamp01(shared.transitionTime / duration));
  // Clamp01 tops out at exactly 1, so the product reaches the cap itself and this comparison ends
  // the fade even when the frame overshoots.
  if (source->volume() >= shared.musicVolCap) {
    SetBGMVolume(shared.musicVolCap);
    // Makes the new clip the current one and clears NextClip, which ends the transition. Passing
    // the source's own time carries the position over instead of starting the clip again.
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, source->time(), shared.savedPitch);
  }
}

// One frame of the cross-fade, in which both clips sound at once, so it lasts one duration. It
// needs both sources; without either, the state is left untouched.
void AudioManager::CrossFadeBackgroundMusic() {
  ClassState& shared = Shared();
  if (shared.backgroundMusic.MusicTransition != MusicTransition::CrossFade)
    return;
  AudioSource* source = shared.musicSource.get();
  AudioSource* second = shared.crossfadeSource.get();
  if (source == nullptr || second == nullptr)
    return;
  if (source->clip() == shared.backgroundMusic.NextClip) {
    // The music source already holds the very clip the fade leads to: nothing is left to fade.
    SetBGMVolume(shared.musicVolCap);
    // Position and pitch are taken from the second source, which has been playing this clip since
    // the fade began.
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, second->time(), second->pitch());
    return;
  }
  shared.transitionTime -= engine().time().delta_time();
  source->set_volume(shared.musicVolCap *
                     Clamp01(shared.transitionTime / shared.backgroundMusic.TransitionDuration));
  // The two levels add up to the cap: with a cap of 0.8 and a quarter of the time left, the old
  // clip is at 0.2 and the new one at 0.6.
  second->set_volume(Clamp01(shared.musicVolCap - source->volume()));
  // ToggleBGMMute reaches just the music source, so a change of mute during the fade is copied to
  // the second source here.
  second->set_mute(source->mute());
  // The music source takes over the new clip where the second source has got to, and
  // PlayBackgroundMusic then removes the second source.
  if (source->volume() <= 0.0f) {
    SetBGMVolume(shared.musicVolCap);
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, second->time(), second->pitch());
  }
}
