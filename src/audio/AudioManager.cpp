#include "audio/AudioManager.hpp"

#include <algorithm>
#include <cctype>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_request.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"

namespace {

using engine::AudioSource;
using engine::Log;

float Clamp01(float value) {
  return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

// The mixer's value of an exposed parameter in dB; 0 dB when the mixer has no such parameter.
float MixerValue(const std::shared_ptr<engine::AudioMixerGroup>& group,
                 const std::string& parameter) {
  float value = 0.0f;
  if (auto mixer = group->audio_mixer())
    mixer->GetFloat(parameter, value);
  return value;
}

void SetMixerValue(const std::shared_ptr<engine::AudioMixerGroup>& group,
                   const std::string& parameter, float db) {
  if (auto mixer = group->audio_mixer()) {
    mixer->SetFloat(parameter, db);
  } else {
    Log::Error("AudioManager: the mixer of group '" + group->name() + "' is gone");
  }
}

// Text order of the en-US culture, near enough for clip names: letters compare without case
// first, and a lower-case letter goes before its capital when that is the only difference.
bool CultureLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y)
      return x < y;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i])
      return std::islower(static_cast<unsigned char>(a[i])) != 0;
  }
  return false;
}

}  // namespace

// --- class-wide state

AudioManager::ClassState& AudioManager::Shared() {
  if (engine::Engine* engine = engine::Engine::current())
    return engine->local<ClassState>();
  // No engine runs, so no manager can: a fresh scratch state keeps the caller going.
  static ClassState scratch;
  scratch = ClassState{};
  return scratch;
}

AudioManager* AudioManager::Inst() {
  engine::Engine* engine = engine::Engine::current();
  if (engine == nullptr)
    return nullptr;
  ClassState& shared = engine->local<ClassState>();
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
  if (Shared().inst.get() == this && Shared().musicSource)
    StartRoutine(OnUpdate());
}

void AudioManager::OnDestroy() {
  if (Shared().inst.get() != this)
    return;
  StopAllRoutines();
  SaveAllPreferences();
}

AudioSource* AudioManager::ConfigureAudioSource(AudioSource* audioSource) {
  if (audioSource == nullptr)
    return nullptr;
  audioSource->set_output_audio_mixer_group(_musicMixerGroup);
  audioSource->set_play_on_awake(false);
  audioSource->set_spatial_blend(0.0f);
  audioSource->set_rolloff_mode(engine::AudioRolloffMode::kLinear);
  audioSource->set_loop(true);
  audioSource->set_volume(LoadBGMVolume());
  audioSource->set_mute(!_musicOn);
  return audioSource;
}

// --- the per-frame pass

engine::Routine AudioManager::OnUpdate() {
  for (;;) {
    ClassState& shared = Shared();
    if (!shared.alive)
      co_return;
    ManageSoundEffects();
    if (IsMusicAltered()) {
      ToggleBGMMute(_musicOn);
      if (!FloatEquals(shared.currentMusicVol, _musicVolume))
        shared.currentMusicVol = _musicVolume;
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
    if (shared.crossfadeSource) {
      CrossFadeBackgroundMusic();
    } else if (shared.backgroundMusic.NextClip) {
      FadeOutFadeInBackgroundMusic();
    }
    co_await engine::EndOfFrame();
  }
}

bool AudioManager::IsMusicAltered() const {
  ClassState& shared = Shared();
  if (_musicOn != shared.musicOn)
    return true;
  if (AudioSource* source = shared.musicSource.get();
      source != nullptr && shared.musicOn != !source->mute()) {
    return true;
  }
  if (!FloatEquals(shared.currentMusicVol, _musicVolume))
    return true;
  return _musicMixerGroup && !IsBlank(_volumeOfMusicMixer) &&
         !FloatEquals(shared.currentMusicVol,
                      NormaliseVolume(MixerValue(_musicMixerGroup, _volumeOfMusicMixer)));
}

bool AudioManager::IsSoundFxAltered() const {
  ClassState& shared = Shared();
  if (_soundFxOn != shared.sfxOn)
    return true;
  if (!FloatEquals(shared.currentSfxVol, _soundFxVolume))
    return true;
  return _soundFxMixerGroup && !IsBlank(_volumeOfSFXMixer) &&
         !FloatEquals(shared.currentSfxVol,
                      NormaliseVolume(MixerValue(_soundFxMixerGroup, _volumeOfSFXMixer)));
}

void AudioManager::ManageSoundEffects() {
  const float elapsed = engine().time().delta_time();
  for (size_t i = sfxPool.size(); i-- > 0;) {
    SoundEffect* effect = sfxPool[i].get();
    if (effect == nullptr) {
      // Destroyed by someone else: nothing to stop or call.
      sfxPool.erase(sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    AudioSource* source = effect->audioSource.get();
    if (source != nullptr && source->is_playing() && !std::isinf(effect->time))
      effect->time -= elapsed;
    if (effect->time > 0.0001f && !HasPossiblyFinished(*effect))
      continue;

    if (source != nullptr)
      source->Stop();
    const engine::Ref<SoundEffect> handle(effect);
    const Callback callback = effect->callback;  // the callback may start or stop effects
    if (callback)
      callback();
    if (SoundEffect* still = handle.get())
      engine().Destroy(&still->game_object());
    auto it = std::find(sfxPool.begin(), sfxPool.end(), handle);
    if (it != sfxPool.end())
      sfxPool.erase(it);
    break;  // one a pass: the newest finished effect first
  }
}

bool AudioManager::HasPossiblyFinished(const SoundEffect& soundEffect) {
  AudioSource* source = soundEffect.audioSource.get();
  const bool playing = source != nullptr && source->is_playing();
  const float position = source != nullptr ? source->time() : 0.0f;
  return !playing && FloatEquals(position, 0.0f) && soundEffect.time <= 0.09f;
}

// --- on/off and volume

void AudioManager::ToggleBGMMute(bool flag) {
  _musicOn = Shared().musicOn = flag;
  if (AudioSource* source = Shared().musicSource.get())
    source->set_mute(!flag);
}

void AudioManager::ToggleSFXMute(bool flag) {
  _soundFxOn = Shared().sfxOn = flag;
  for (SoundEffect* effect : LiveSoundEffects()) {
    if (AudioSource* source = effect->audioSource.get())
      source->set_mute(!flag);
  }
}

void AudioManager::ToggleMute(bool flag) {
  ToggleBGMMute(flag);
  ToggleSFXMute(flag);
}

void AudioManager::set_IsMasterMute(bool mute) {
  ToggleBGMMute(!mute);
  ToggleSFXMute(!mute);
}

bool AudioManager::IsMusicPlaying() const {
  AudioSource* source = Shared().musicSource.get();
  return source != nullptr && source->is_playing();
}

void AudioManager::SetBGMVolume(float volume) {
  const float clamped = Clamp01(volume);
  _musicVolume = Shared().currentMusicVol = clamped;
  AudioSource* source = Shared().musicSource.get();
  if (source == nullptr) {
    Log::Error("AudioManager: there is no music source to set the volume on");
    return;
  }
  source->set_volume(clamped);
  if (_musicMixerGroup && !IsBlank(_volumeOfMusicMixer)) {
    SetMixerValue(_musicMixerGroup, _volumeOfMusicMixer, clamped * 100.0f - 80.0f);
  }
}

void AudioManager::SetSFXVolume(float volume) {
  const float clamped = Clamp01(volume);
  _soundFxVolume = Shared().currentSfxVol = clamped;
  for (SoundEffect* effect : LiveSoundEffects()) {
    if (AudioSource* source = effect->audioSource.get()) {
      source->set_volume(effect->originalVolume * _soundFxVolume);
      source->set_mute(!_soundFxOn);
    }
  }
  if (_soundFxMixerGroup && !IsBlank(_volumeOfSFXMixer)) {
    SetMixerValue(_soundFxMixerGroup, _volumeOfSFXMixer, clamped * 100.0f - 80.0f);
  }
}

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

// --- saved settings

bool AudioManager::LoadBGMMuteStatus() const {
  auto& prefs = engine().prefs();
  return prefs.HasKey(BgMusicMuteKey) ? ToBool(prefs.GetInt(BgMusicMuteKey)) : _musicOn;
}

bool AudioManager::LoadSFXMuteStatus() const {
  auto& prefs = engine().prefs();
  return prefs.HasKey(SoundFxMuteKey) ? ToBool(prefs.GetInt(SoundFxMuteKey)) : _soundFxOn;
}

float AudioManager::LoadVolume(const char* key, float fallback) const {
  auto& prefs = engine().prefs();
  if (!prefs.HasKey(key))
    return fallback;
  const float stored = prefs.GetFloat(key, fallback);
  if (!std::isfinite(stored)) {
    Log::Warning(std::string("AudioManager: the stored ") + key + " is not a number; " +
                 std::to_string(fallback) + " is used");
    return fallback;
  }
  return stored;
}

float AudioManager::LoadBGMVolume() const {
  return LoadVolume(BgMusicVolKey, _musicVolume);
}
float AudioManager::LoadSFXVolume() const {
  return LoadVolume(SoundFxVolKey, _soundFxVolume);
}

void AudioManager::SaveAllPreferences() {
  auto& prefs = engine().prefs();
  prefs.SetFloat(SoundFxVolKey, _soundFxVolume);
  prefs.SetFloat(BgMusicVolKey, _musicVolume);
  prefs.SetInt(SoundFxMuteKey, _soundFxOn ? 1 : 0);
  prefs.SetInt(BgMusicMuteKey, _musicOn ? 1 : 0);
  prefs.Save();
}

void AudioManager::SaveBGMPreferences() {
  auto& prefs = engine().prefs();
  prefs.SetInt(BgMusicMuteKey, _musicOn ? 1 : 0);
  prefs.SetFloat(BgMusicVolKey, _musicVolume);
  prefs.Save();
}

void AudioManager::SaveSFXPreferences() {
  auto& prefs = engine().prefs();
  prefs.SetInt(SoundFxMuteKey, _soundFxOn ? 1 : 0);
  prefs.SetFloat(SoundFxVolKey, _soundFxVolume);
  prefs.Save();
}

void AudioManager::ClearAllPreferences() {
  auto& prefs = engine().prefs();
  prefs.DeleteKey(BgMusicVolKey);
  prefs.DeleteKey(SoundFxVolKey);
  prefs.DeleteKey(BgMusicMuteKey);
  prefs.DeleteKey(SoundFxMuteKey);
  prefs.Save();
}

// --- clip lookup

AudioManager::Clip AudioManager::GetClipFromPlaylist(const std::string& clip_name) const {
  for (const Clip& clip : _playlist) {
    if (clip && clip->name() == clip_name)
      return clip;
  }
  Log::Warning(clip_name + " does not exist in the playlist.");
  return nullptr;
}

// --- sound effects

AudioSource* AudioManager::CreateSoundFx(const Clip& audio_clip, engine::Vec2 location) {
  return CreateSoundFx(audio_clip, engine::Vec3{location.x, location.y, 0.0f});
}

AudioSource* AudioManager::CreateSoundFx(const Clip& audio_clip, engine::Vec3 location) {
  engine::GameObject* object = engine().CreateObject("TempAudio", &game_object());
  object->transform().set_position(location);
  object->AddComponent<SoundEffect>();
  auto* source = object->AddComponent<AudioSource>();
  source->set_play_on_awake(false);
  source->set_spatial_blend(0.0f);
  source->set_rolloff_mode(engine::AudioRolloffMode::kLogarithmic);
  source->set_output_audio_mixer_group(_soundFxMixerGroup);
  source->set_clip(audio_clip);
  source->set_mute(!_soundFxOn);
  return source;
}

int AudioManager::IndexOfSoundFxPool(const std::string& name, bool singleton) const {
  for (size_t i = 0; i < sfxPool.size(); ++i) {
    SoundEffect* effect = sfxPool[i].get();
    if (effect == nullptr || effect->Name() != name)
      continue;
    if (!singleton || effect->singleton)
      return static_cast<int>(i);
  }
  return -1;
}

AudioSource* AudioManager::StartEffect(AudioSource* source, float seconds, float volume,
                                       bool singleton, bool loop, float pitch, Callback callback) {
  source->set_loop(loop);
  source->set_volume(_soundFxVolume * volume);
  source->set_pitch(pitch);
  auto* effect = source->game_object().GetComponent<SoundEffect>();
  effect->singleton = singleton;
  effect->audioSource = source;
  effect->callback = std::move(callback);
  effect->time = seconds;
  effect->originalVolume = volume;
  effect->duration = seconds;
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
  if (const int found = IndexOfSoundFxPool(clip->name(), true); found >= 0) {
    SoundEffect* effect = sfxPool[static_cast<size_t>(found)].get();
    effect->time = duration;
    effect->duration = duration;
    return effect->audioSource.get();
  }
  AudioSource* source = CreateSoundFx(clip, location);
  return StartEffect(source, duration, volume, singleton, clip->length() < duration, pitch,
                     std::move(callback));
}

AudioSource* AudioManager::RepeatSFXCore(const Clip& clip, engine::Vec2 location, int repeat,
                                         float volume, bool singleton, float pitch,
                                         Callback callback) {
  if (!clip)
    return nullptr;
  if (repeat == 0)
    return OneShotCore(clip, location, volume, pitch, std::move(callback));
  const float seconds = repeat > 0 ? clip->length() * static_cast<float>(repeat)
                                   : std::numeric_limits<float>::infinity();
  if (const int found = IndexOfSoundFxPool(clip->name(), true); found >= 0) {
    SoundEffect* effect = sfxPool[static_cast<size_t>(found)].get();
    effect->time = seconds;
    effect->duration = seconds;
    return effect->audioSource.get();
  }
  AudioSource* source = CreateSoundFx(clip, location);
  return StartEffect(source, seconds, volume, singleton, true, pitch, std::move(callback));
}

AudioSource* AudioManager::OneShotCore(const Clip& clip, engine::Vec2 location, float volume,
                                       float pitch, Callback callback) {
  if (!clip)
    return nullptr;
  AudioSource* source = CreateSoundFx(clip, location);
  return StartEffect(source, clip->length(), volume, false, false, pitch, std::move(callback));
}

AudioSource* AudioManager::OneShotCore3D(const Clip& clip, engine::Vec3 location, float volume,
                                         float pitch, Callback callback) {
  if (!clip)
    return nullptr;
  AudioSource* source = CreateSoundFx(clip, location);
  source->set_spatial_blend(1.0f);
  source->set_rolloff_mode(engine::AudioRolloffMode::kLogarithmic);
  source->set_max_distance(50.0f);
  return StartEffect(source, clip->length(), volume, false, false, pitch, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const std::string& clip_name, engine::Vec2 location,
                                   float duration, float volume, bool singleton, float pitch,
                                   Callback callback) {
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

void AudioManager::PauseAllSFX() {
  for (SoundEffect* effect : LiveSoundEffects()) {
    AudioSource* source = effect->audioSource.get();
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
  for (SoundEffect* effect : LiveSoundEffects()) {
    AudioSource* source = effect->audioSource.get();
    if (source == nullptr)
      continue;
    source->Stop();
    engine().Destroy(&effect->game_object());
  }
  sfxPool.clear();
}

// --- music

void AudioManager::PlayMusicCore(const Clip& clip, MusicTransition transition,
                                 float transition_duration, float volume, float pitch,
                                 float playback_position) {
  ClassState& shared = Shared();
  if (!clip || clip == shared.backgroundMusic.CurrentClip)
    return;
  // A duration that is not a finite number could never finish: switch at once instead.
  const bool endless = !std::isfinite(transition_duration);
  if (transition == MusicTransition::Swift || transition_duration <= 0.0f || endless ||
      !shared.backgroundMusic.CurrentClip) {
    PlayBackgroundMusic(clip, playback_position, pitch);
    SetBGMVolume(volume);
    return;
  }
  if (shared.backgroundMusic.NextClip) {
    Log::Warning(
        "Trying to perform a transition on the background music while one is still active");
    return;
  }
  shared.backgroundMusic.NextClip = clip;
  shared.backgroundMusic.MusicTransition = transition;
  shared.backgroundMusic.TransitionDuration = transition_duration;
  shared.transitionTime = transition_duration;
  shared.musicVolCap = _musicVolume;
  if (transition != MusicTransition::CrossFade)
    return;

  AudioSource* second = ConfigureAudioSource(game_object().AddComponent<AudioSource>());
  second->set_volume(Clamp01(shared.musicVolCap - shared.currentMusicVol));
  second->set_priority(0);
  shared.crossfadeSource = second;
  PlayMusicFromSource(second, clip, 0.0f, pitch);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
                           float volume, float pitch, float playback_position) {
  PlayMusicCore(clip, transition, transition_duration, volume, pitch, playback_position);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
                           float volume) {
  PlayMusicCore(clip, transition, transition_duration, volume, 1.0f, 0.0f);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition,
                           float transition_duration) {
  PlayMusicCore(clip, transition, transition_duration, _musicVolume, 1.0f, 0.0f);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition) {
  PlayMusicCore(clip, transition, 1.0f, _musicVolume, 1.0f, 0.0f);
}

void AudioManager::PlayBGM(const Clip& clip) {
  PlayMusicCore(clip, MusicTransition::Swift, 1.0f, _musicVolume, 1.0f, 0.0f);
}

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

void AudioManager::PauseBGM() {
  if (AudioSource* source = Shared().musicSource.get(); source != nullptr && source->is_playing())
    source->Pause();
}

void AudioManager::ResumeBGM() {
  if (AudioSource* source = Shared().musicSource.get(); source != nullptr && !source->is_playing())
    source->Resume();
}

void AudioManager::PlayMusicFromSource(AudioSource* audio_source, const Clip& clip,
                                       float playback_position, float pitch) {
  if (audio_source == nullptr) {
    Log::Error("AudioManager: the music source to play on is missing");
    return;
  }
  audio_source->set_clip(clip);
  audio_source->set_time(playback_position);
  audio_source->set_pitch(std::clamp(pitch, -3.0f, 3.0f));
  audio_source->Play();
}

void AudioManager::PlayBackgroundMusic(Clip clip, float playback_position, float pitch) {
  ClassState& shared = Shared();
  PlayMusicFromSource(shared.musicSource.get(), clip, playback_position, pitch);
  shared.backgroundMusic.NextClip = nullptr;
  shared.backgroundMusic.CurrentClip = std::move(clip);
  RemoveCrossfadeSource();
}

void AudioManager::RemoveCrossfadeSource() {
  AudioSource* second = Shared().crossfadeSource.get();
  Shared().crossfadeSource = nullptr;
  if (second == nullptr)
    return;
  second->Stop();
  engine().Destroy(second);
}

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
    shared.transitionTime -= elapsed;
    source->set_volume(shared.musicVolCap * Clamp01(shared.transitionTime / duration));
    if (source->volume() <= 0.0f) {
      shared.transitionTime = 0.0f;
      source->set_volume(0.0f);
      PlayMusicFromSource(source, shared.backgroundMusic.NextClip, 0.0f, source->pitch());
    }
    return;
  }
  shared.transitionTime += elapsed;
  source->set_volume(shared.musicVolCap * Clamp01(shared.transitionTime / duration));
  if (source->volume() >= shared.musicVolCap) {
    SetBGMVolume(shared.musicVolCap);
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, source->time(), shared.savedPitch);
  }
}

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
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, second->time(), second->pitch());
    return;
  }
  shared.transitionTime -= engine().time().delta_time();
  source->set_volume(shared.musicVolCap *
                     Clamp01(shared.transitionTime / shared.backgroundMusic.TransitionDuration));
  second->set_volume(Clamp01(shared.musicVolCap - source->volume()));
  second->set_mute(source->mute());
  if (source->volume() <= 0.0f) {
    SetBGMVolume(shared.musicVolCap);
    PlayBackgroundMusic(shared.backgroundMusic.NextClip, second->time(), second->pitch());
  }
}

// --- clips and the playlist

AudioManager::Clip AudioManager::LoadClip(const std::string& path, bool add_to_playlist) {
  Clip clip = engine().service<engine::AudioSystem>().clips().Load(path);
  if (!clip) {
    Log::Error("AudioClip '" + path + "' not found at location " +
               engine().application().data_folder().string() + "/Resources/" + path);
    return nullptr;
  }
  if (add_to_playlist)
    AddToPlaylist(clip);
  return clip;
}

void AudioManager::LoadClip(const std::string& path, engine::AudioType audio_type,
                            bool add_to_playlist, ClipCallback callback) {
  engine::Ref<AudioManager> self(this);
  StartRoutine(LoadAudioClipFromUrl(
      path, audio_type, [self, add_to_playlist, callback = std::move(callback)](Clip clip) {
        if (clip && add_to_playlist && self)
          self->AddToPlaylist(clip);
        if (callback)
          callback(clip);
      }));
}

engine::Routine AudioManager::LoadAudioClipFromUrl(std::string audio_url,
                                                   engine::AudioType audio_type,
                                                   ClipCallback callback) {
  // Owned by this frame: released when the download ends and when the sequence is stopped.
  std::unique_ptr<engine::AudioClipRequest> request =
      engine().service<engine::AudioSystem>().CreateClipRequest(audio_url, audio_type);
  request->Send();
  engine::AudioClipRequest* pending = request.get();
  co_await engine::Until([pending] { return pending->is_done(); });
  using Result = engine::AudioClipRequest::Result;
  if (request->result() == Result::kConnectionError) {
    Log::Info("Error downloading audio clip at " + audio_url + " : " + request->error());
  } else if (request->failed()) {
    Log::Info("Audio clip at " + audio_url + " could not be used: " + request->error());
  }
  if (callback)
    callback(request->clip());
}

void AudioManager::AddToPlaylist(const Clip& clip) {
  if (clip)
    _playlist.push_back(clip);
}

void AudioManager::RemoveFromPlaylist(const Clip& clip) {
  if (!clip)
    return;
  if (!GetClipFromPlaylist(clip->name()))
    return;
  auto it = std::find(_playlist.begin(), _playlist.end(), clip);
  if (it != _playlist.end())
    _playlist.erase(it);
  std::stable_sort(_playlist.begin(), _playlist.end(), [](const Clip& a, const Clip& b) {
    return CultureLess(a ? a->name() : std::string(), b ? b->name() : std::string());
  });
}

void AudioManager::EmptyPlaylist() {
  _playlist.clear();
}

void AudioManager::LoadPlaylist(const std::string& path, bool overwrite) {
  std::vector<Clip> clips = engine().service<engine::AudioSystem>().clips().LoadAll(path);
  if (overwrite && !clips.empty())
    EmptyPlaylist();
  for (const Clip& clip : clips)
    AddToPlaylist(clip);
}
