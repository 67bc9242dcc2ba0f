// The audio manager's sound effects: starting them, pausing and stopping them all, and the
// per-frame count-down that retires them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace {

using engine::AudioSource;

}  // namespace

// --- starting effects

AudioSource* AudioManager::CreateSoundFx(const Clip& audio_clip, engine::Vec2 location) {
  return CreateSoundFx(audio_clip, engine::Vec3{location.x, location.y, 0.0f});
}

// Builds a silent, half-finished effect: the SoundEffect component is still blank and is not in
// sfxPool. StartEffect must follow to fill it in, register it and start the sound.
AudioSource* AudioManager::CreateSoundFx(const Clip& audio_clip, engine::Vec3 location) {
  engine::GameObject* object = engine().CreateObject("TempAudio", &game_object());
  object->transform().set_position(location);
  object->AddComponent<SoundEffect>();
  auto* source = object->AddComponent<AudioSource>();
  // Automatic playing is switched off so that nothing is heard before StartEffect has set the
  // volume, pitch and loop flag.
  source->set_play_on_awake(false);
  source->set_spatial_blend(0.0f);
  source->set_rolloff_mode(engine::AudioRolloffMode::kLogarithmic);
  source->set_output_audio_mixer_group(_soundFxMixerGroup);
  source->set_clip(audio_clip);
  // With effects switched off the source is still created, only muted, so callers get a source
  // back and the effect is registered as usual.
  source->set_mute(!_soundFxOn);
  return source;
}

// Finds the first pooled effect with this name and gives its index, or -1. With `singleton` true,
// effects that were not started as singletons are passed over, so they never block or absorb a new
// request.
int AudioManager::IndexOfSoundFxPool(const std::string& name, bool singleton) const {
  for (size_t i = 0; i < sfxPool.size(); ++i) {
    // A pooled Ref can be null when its object was destroyed elsewhere; the entry stays until
    // ManageSoundEffects removes it.
    SoundEffect* effect = sfxPool[i].get();
    if (effect == nullptr || effect->Name() != name)
      continue;
    if (!singleton || effect->singleton)
      return static_cast<int>(i);
  }
  return -1;
}

// The common last step of every new effect. It expects a source made by CreateSoundFx, because it
// uses the SoundEffect on the same object without a null check.
AudioSource* AudioManager::StartEffect(AudioSource* source, float seconds, float volume,
                                       bool singleton, bool loop, float pitch, Callback callback) {
  source->set_loop(loop);
  // The given volume is scaled by the setting: 0.8 with a setting of 0.5 plays at 0.4. The
  // unscaled 0.8 is kept in originalVolume.
  source->set_volume(_soundFxVolume * volume);
  source->set_pitch(pitch);
  auto* effect = source->game_object().GetComponent<SoundEffect>();
  effect->singleton = singleton;
  effect->audioSource = source;
  effect->callback = std::move(callback);
  // `time` is what is left and is counted down by ManageSoundEffects, while `duration` keeps the
  // full length. Infinity means the effect does not end by itself.
  effect->time = seconds;
  effect->originalVolume = volume;
  effect->duration = seconds;
  // New effects go to the back of the pool; ManageSoundEffects relies on this when it walks from
  // the back to meet the newest first.
  sfxPool.emplace_back(effect);
  source->Play();
  return source;
}

AudioSource* AudioManager::PlaySFXCore(const Clip& clip, engine::Vec2 location, float duration,
                                       float volume, bool singleton, float pitch,
                                       Callback callback) {
  // NaN would never count down to the end; treat it like a duration of nothing.
  if (!(duration > 0.0f) || !clip)
    return nullptr;
  // A singleton that is already in the pool is extended instead of started again. The time left is
  // replaced, not added to: with 2 seconds left, a new request for 5 leaves 5. The volume, pitch,
  // location and callback of the new request are dropped, and the first callback stays in place.
  if (const int found = IndexOfSoundFxPool(clip->name(), true); found >= 0) {
    SoundEffect* effect = sfxPool[static_cast<size_t>(found)].get();
    effect->time = duration;
    effect->duration = duration;
    return effect->audioSource.get();
  }
  AudioSource* source = CreateSoundFx(clip, location);
  // The clip loops only when it is shorter than the requested time. A 2-second clip asked for 5
  // seconds loops and is stopped in its third round; asked for 1 second it plays once and is cut
  // off.
  return StartEffect(source, duration, volume, singleton, clip->length() < duration, pitch,
                     std::move(callback));
}

AudioSource* AudioManager::RepeatSFXCore(const Clip& clip, engine::Vec2 location, int repeat,
                                         float volume, bool singleton, float pitch,
                                         Callback callback) {
  if (!clip)
    return nullptr;
  // Zero repeats means a single play. This path ignores `singleton`, so it starts a new effect
  // even when a singleton of the same clip is running.
  if (repeat == 0)
    return OneShotCore(clip, location, volume, pitch, std::move(callback));
  // The count is turned into a play time: 3 repeats of a 1.5-second clip give 4.5 seconds. A
  // negative count gives infinity, so the effect runs until something stops it from outside.
  const float seconds = repeat > 0 ? clip->length() * static_cast<float>(repeat)
                                   : std::numeric_limits<float>::infinity();
  // As in PlaySFXCore, a running singleton only gets a new time; the rest of the request is
  // dropped.
  if (const int found = IndexOfSoundFxPool(clip->name(), true); found >= 0) {
    SoundEffect* effect = sfxPool[static_cast<size_t>(found)].get();
    effect->time = seconds;
    effect->duration = seconds;
    return effect->audioSource.get();
  }
  AudioSource* source = CreateSoundFx(clip, location);
  // The source always loops here, and the count-down alone ends it after the wanted number of
  // rounds.
  return StartEffect(source, seconds, volume, singleton, true, pitch, std::move(callback));
}

AudioSource* AudioManager::OneShotCore(const Clip& clip, engine::Vec2 location, float volume,
                                       float pitch, Callback callback) {
  if (!clip)
    return nullptr;
  AudioSource* source = CreateSoundFx(clip, location);
  // One-shots are never singletons, so the same clip can overlap itself as often as it is
  // requested.
  return StartEffect(source, clip->length(), volume, false, false, pitch, std::move(callback));
}

AudioSource* AudioManager::OneShotCore3D(const Clip& clip, engine::Vec3 location, float volume,
                                         float pitch, Callback callback) {
  if (!clip)
    return nullptr;
  AudioSource* source = CreateSoundFx(clip, location);
  // Replaces the flat blend of 0 set by CreateSoundFx, so that the location affects what is heard.
  // This has to happen before StartEffect begins to play.
  source->set_spatial_blend(1.0f);
  source->set_rolloff_mode(engine::AudioRolloffMode::kLogarithmic);
  source->set_max_distance(50.0f);
  return StartEffect(source, clip->length(), volume, false, false, pitch, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const std::string& clip_name, engine::Vec2 location,
                                   float duration, float volume, bool singleton, float pitch,
                                   Callback callback) {
  // An unknown name needs no check here: the lookup logs a warning and gives null, and the core
  // method answers that with null. The other overloads that take a name rely on the same rule.
  return PlaySFXCore(GetClipFromPlaylist(clip_name), location, duration, volume, singleton, pitch,
                     std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const Clip& clip, engine::Vec2 location, float duration,
                                   float volume, bool singleton, float pitch, Callback callback) {
  return PlaySFXCore(clip, location, duration, volume, singleton, pitch, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const std::string& clip_name, engine::Vec2 location,
                                   float duration, bool singleton, Callback callback) {
  return PlaySFXCore(GetClipFromPlaylist(clip_name), location, duration, _soundFxVolume, singleton,
                     1.0f, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const Clip& clip, engine::Vec2 location, float duration,
                                   bool singleton, Callback callback) {
  return PlaySFXCore(clip, location, duration, _soundFxVolume, singleton, 1.0f,
                     std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const std::string& clip_name, float duration, bool singleton,
                                   Callback callback) {
  return PlaySFX(clip_name, engine::Vec2{}, duration, singleton, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const Clip& clip, float duration, bool singleton,
                                   Callback callback) {
  return PlaySFX(clip, engine::Vec2{}, duration, singleton, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const std::string& clip_name, bool singleton,
                                   Callback callback) {
  // The clip is looked up here and not in the call below because its length is needed as the
  // duration, so a null clip has to be caught first.
  Clip clip = GetClipFromPlaylist(clip_name);
  if (!clip)
    return nullptr;
  return PlaySFXCore(clip, engine::Vec2{}, clip->length(), _soundFxVolume, singleton, 1.0f,
                     std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const std::string& clip_name, engine::Vec2 location,
                                     int repeat, float volume, bool singleton, float pitch,
                                     Callback callback) {
  return RepeatSFXCore(GetClipFromPlaylist(clip_name), location, repeat, volume, singleton, pitch,
                       std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, engine::Vec2 location, int repeat,
                                     float volume, bool singleton, float pitch, Callback callback) {
  return RepeatSFXCore(clip, location, repeat, volume, singleton, pitch, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const std::string& clip_name, engine::Vec2 location,
                                     int repeat, bool singleton, Callback callback) {
  return RepeatSFXCore(GetClipFromPlaylist(clip_name), location, repeat, _soundFxVolume, singleton,
                       1.0f, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, engine::Vec2 location, int repeat,
                                     bool singleton, Callback callback) {
  return RepeatSFXCore(clip, location, repeat, _soundFxVolume, singleton, 1.0f,
                       std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const std::string& clip_name, int repeat, bool singleton,
                                     Callback callback) {
  return RepeatSFX(clip_name, engine::Vec2{}, repeat, singleton, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, int repeat, bool singleton,
                                     Callback callback) {
  return RepeatSFX(clip, engine::Vec2{}, repeat, singleton, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const std::string& clip_name, engine::Vec2 location,
                                       float volume, float pitch, Callback callback) {
  return OneShotCore(GetClipFromPlaylist(clip_name), location, volume, pitch, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, engine::Vec2 location, float volume,
                                       float pitch, Callback callback) {
  return OneShotCore(clip, location, volume, pitch, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const std::string& clip_name, engine::Vec2 location,
                                       Callback callback) {
  return PlayOneShot(clip_name, location, _soundFxVolume, 1.0f, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, engine::Vec2 location, Callback callback) {
  return OneShotCore(clip, location, _soundFxVolume, 1.0f, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const std::string& clip_name, Callback callback) {
  return PlayOneShot(clip_name, engine::Vec2{}, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, Callback callback) {
  return OneShotCore(clip, engine::Vec2{}, _soundFxVolume, 1.0f, std::move(callback));
}

AudioSource* AudioManager::PlayClipAtPoint(const Clip& clip, engine::Vec3 location, float volume,
                                           float pitch, Callback callback) {
  return OneShotCore3D(clip, location, volume, pitch, std::move(callback));
}

AudioSource* AudioManager::PlayClipAtPoint(const std::string& clip_name, engine::Vec3 location,
                                           Callback callback) {
  return OneShotCore3D(GetClipFromPlaylist(clip_name), location, _soundFxVolume, 1.0f,
                       std::move(callback));
}

// --- all effects at once

void AudioManager::PauseAllSFX() {
  // The effects are found through the engine's behaviours and not through sfxPool, so only those
  // on active objects are reached.
  for (SoundEffect* effect : LiveSoundEffects()) {
    AudioSource* source = effect->audioSource.get();
    // A paused source no longer counts as playing, which also freezes its count-down in
    // ManageSoundEffects.
    if (source != nullptr && source->is_playing())
      source->Pause();
  }
}

void AudioManager::ResumeAllSFX() {
  for (SoundEffect* effect : LiveSoundEffects()) {
    AudioSource* source = effect->audioSource.get();
    if (source != nullptr && !source->is_playing())
      source->Resume();
  }
}

void AudioManager::StopAllSFX() {
  // LiveSoundEffects gives a separate list, so destroying objects in this loop does not disturb
  // the walk over the engine's behaviours.
  for (SoundEffect* effect : LiveSoundEffects()) {
    AudioSource* source = effect->audioSource.get();
    if (source == nullptr)
      continue;
    source->Stop();
    engine().Destroy(&effect->game_object());
  }
  // Emptying the pool at once keeps ManageSoundEffects from meeting these effects again and
  // calling their callbacks.
  sfxPool.clear();
}

// --- the count-down of the per-frame pass

void AudioManager::ManageSoundEffects() {
  // Counts down every effect it reaches by the frame's time and retires at most one finished
  // effect per call. Two effects that end in the same frame are therefore retired in two
  // successive passes, and their callbacks run a frame apart.
  const float elapsed = engine().time().delta_time();
  // Walking from the back lets the erase below remove an entry without shifting those still to be
  // visited.
  for (size_t i = sfxPool.size(); i-- > 0;) {
    SoundEffect* effect = sfxPool[i].get();
    if (effect == nullptr) {
      // Destroyed by someone else: nothing to stop or call.
      sfxPool.erase(sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    AudioSource* source = effect->audioSource.get();
    // Time passes only while the source plays, so a paused effect keeps what it has left.
    if (source != nullptr && source->is_playing() && !std::isinf(effect->time))
      effect->time -= elapsed;
    // With 0.020 seconds left and frames of 0.016, the first pass leaves 0.004 and the effect goes
    // on while it plays; the next pass goes below zero and retires it.
    if (effect->time > 0.0001f && !HasPossiblyFinished(*effect))
      continue;

    if (source != nullptr)
      source->Stop();
    // The callback may destroy this effect or change the pool, so from here on the effect is
    // reached through the handle and not through the raw pointer.
    const engine::Ref<SoundEffect> handle(effect);
    // A copy is called because the stored callback would go away with the effect if the call
    // destroyed it.
    const Callback callback = effect->callback;  // the callback may start or stop effects
    if (callback)
      callback();
    // The object is destroyed after the callback, so the callback still finds it, already stopped.
    // The handle is null when the callback removed it itself.
    if (SoundEffect* still = handle.get())
      engine().Destroy(&still->game_object());
    // The index may be stale after the callback, for example when StopAllSFX emptied the pool, so
    // the entry is searched for again.
    auto it = std::find(sfxPool.begin(), sfxPool.end(), handle);
    if (it != sfxPool.end())
      sfxPool.erase(it);
    break;  // one a pass: the newest finished effect first
  }
}

// Catches a source that stopped by itself just before its count-down ended. Since time no longer
// passes for it, an effect stopped with 0.05 seconds left would otherwise stay in the pool for
// good. A source paused in mid-clip has a position other than zero and is kept, and so is one with
// more than 0.09 seconds left.
bool AudioManager::HasPossiblyFinished(const SoundEffect& soundEffect) {
  AudioSource* source = soundEffect.audioSource.get();
  const bool playing = source != nullptr && source->is_playing();
  const float position = source != nullptr ? source->time() : 0.0f;
  return !playing && FloatEquals(position, 0.0f) && soundEffect.time <= 0.09f;
}

// Gives plain pointers that are good only until the effects are destroyed, so callers use the list
// at once and do not keep it.
std::vector<SoundEffect*> AudioManager::LiveSoundEffects() const {
  std::vector<SoundEffect*> effects;
  for (engine::Behaviour* behaviour : engine().behaviours()) {
    if (behaviour == nullptr || !behaviour->game_object().active_in_hierarchy())
      continue;
    if (auto* effect = dynamic_cast<SoundEffect*>(behaviour))
      effects.push_back(effect);
  }
  return effects;
}
