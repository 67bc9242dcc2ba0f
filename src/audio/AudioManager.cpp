// The audio manager's class-wide state, its instance, its lifecycle and the per-frame pass.
#include "audio/AudioManager.hpp"

#include "audio/AudioManager_helpers.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace {

using audio_manager_detail::MixerValue;
using engine::AudioSource;
using engine::Log;

}  // namespace

// --- class-wide state

AudioManager::ClassState& AudioManager::Shared() {
  if (engine::Engine* engine = engine::Engine::current())
    return engine->local<ClassState>();
  // No engine runs, so no manager can: a fresh scratch state keeps the caller going.
  static ClassState scratch;
  // Each call resets the scratch state, so nothing written through an earlier reference survives
  // to the next call.
  scratch = ClassState{};
  return scratch;
}

AudioManager* AudioManager::Inst() {
  engine::Engine* engine = engine::Engine::current();
  if (engine == nullptr)
    return nullptr;
  ClassState& shared = engine->local<ClassState>();
  // The quit check comes before both lookups, so after OnApplicationExit callers get null even
  // while the manager object still exists.
  if (!shared.alive) {
    Log::Warning("AudioManager' is already destroyed on application quit.");
    return nullptr;
  }
  if (AudioManager* registered = shared.inst.get())
    return registered;
  return engine->FindObjectOfType<AudioManager>();
}

void AudioManager::OnApplicationExit() {
  Shared().alive = false;
}

// --- lifecycle

void AudioManager::Awake() {
  ClassState& shared = Shared();
  if (!shared.inst) {
    shared.inst = this;
    Initialise();
    return;
  }
  if (shared.inst.get() != this) {
    // A second manager (the menu scene loaded again): it goes at once and takes nothing over.
    game_object().SetActive(false);
    engine().Destroy(&game_object());
  }
}

void AudioManager::Initialise() {
  ClassState& shared = Shared();
  game_object().set_name("AudioManager");
  // The on/off settings always come from the saved values. A volume does so only when its start
  // flag is off; with the flag on, the value set in the scene stands.
  _musicOn = LoadBGMMuteStatus();
  _musicVolume = _useMusicVolOnStart ? _musicVolume : LoadBGMVolume();
  _soundFxOn = LoadSFXMuteStatus();
  _soundFxVolume = _useSfxVolOnStart ? _soundFxVolume : LoadSFXVolume();
  if (!shared.musicSource) {
    AudioSource* source = game_object().GetComponent<AudioSource>();
    if (source == nullptr)
      source = game_object().AddComponent<AudioSource>();
    shared.musicSource = source;
  }
  ConfigureAudioSource(shared.musicSource.get());
  engine().DontDestroyOnLoad(&game_object());
}

void AudioManager::Start() {
  // Only the registered manager runs the pass. A duplicate waiting to be destroyed would otherwise
  // advance the shared music state a second time in the same frame.
  if (Shared().inst.get() == this && Shared().musicSource)
    StartRoutine(OnUpdate());
}

void AudioManager::OnDestroy() {
  // A duplicate leaves here, so its own values are not saved over the settings of the registered
  // manager.
  if (Shared().inst.get() != this)
    return;
  StopAllRoutines();
  SaveAllPreferences();
}

// --- the per-frame pass

engine::Routine AudioManager::OnUpdate() {
  for (;;) {
    // The state is fetched again on each pass, so no reference to it is held across the wait at
    // the end of the loop.
    ClassState& shared = Shared();
    if (!shared.alive)
      co_return;
    ManageSoundEffects();
    if (IsMusicAltered()) {
      ToggleBGMMute(_musicOn);
      if (!FloatEquals(shared.currentMusicVol, _musicVolume))
        shared.currentMusicVol = _musicVolume;
      // A mixer group with a named parameter overrides the setting: a reading of 0 becomes (0 +
      // 80) / 100 = 0.8, and a reading of -80 becomes 0.
      if (_musicMixerGroup && !_volumeOfMusicMixer.empty()) {
        shared.currentMusicVol = NormaliseVolume(MixerValue(_musicMixerGroup, _volumeOfMusicMixer));
      }
      SetBGMVolume(shared.currentMusicVol);
    }
    if (IsSoundFxAltered()) {
      ToggleSFXMute(_soundFxOn);
      if (!FloatEquals(shared.currentSfxVol, _soundFxVolume))
        shared.currentSfxVol = _soundFxVolume;
      if (_soundFxMixerGroup && !_volumeOfSFXMixer.empty()) {
        shared.currentSfxVol = NormaliseVolume(MixerValue(_soundFxMixerGroup, _volumeOfSFXMixer));
      }
      SetSFXVolume(shared.currentSfxVol);
    }
    // A running cross-fade goes first; the fade-out, fade-in step runs only on passes that have no
    // crossfade source.
    if (shared.crossfadeSource) {
      CrossFadeBackgroundMusic();
    } else if (shared.backgroundMusic.NextClip) {
      FadeOutFadeInBackgroundMusic();
    }
    co_await engine::EndOfFrame();
  }
}
