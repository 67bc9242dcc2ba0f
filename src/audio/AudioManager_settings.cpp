// The audio manager's on/off and volume settings: applying them, telling when they changed, and
// loading and saving them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "audio/AudioManager.hpp"
#include "audio/AudioManager_helpers.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"

namespace {

using audio_manager_detail::Clamp01;
using audio_manager_detail::MixerValue;
using engine::AudioSource;
using engine::Log;

// An empty text counts as blank, since all_of holds for an empty range. The lambda takes unsigned
// char because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

// The group itself must not be null, which the callers check first; a group whose mixer is missing
// is logged and otherwise ignored.
void SetMixerValue(const std::shared_ptr<engine::AudioMixerGroup>& group,
                   const std::string& parameter, float db) {
  if (auto mixer = group->audio_mixer()) {
    mixer->SetFloat(parameter, db);
  } else {
    Log::Error("AudioManager: the mixer of group '" + group->name() + "' is gone");
  }
}

}  // namespace

// --- on/off and volume

void AudioManager::ToggleBGMMute(bool flag) {
  // Despite the name, this sets rather than flips, and true means music on. The manager's field
  // and the shared state are written together, because IsMusicAltered reports a difference between
  // them as a change.
  _musicOn = Shared().musicOn = flag;
  if (AudioSource* source = Shared().musicSource.get())
    source->set_mute(!flag);
}

// Same meaning of the flag as for the music. An effect whose source is gone is skipped.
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

// The flag is inverted, since the two methods take "on" and this one takes "mute".
void AudioManager::set_IsMasterMute(bool mute) {
  ToggleBGMMute(!mute);
  ToggleSFXMute(!mute);
}

void AudioManager::SetBGMVolume(float volume) {
  const float clamped = Clamp01(volume);
  // Recorded before the source is checked, so the chosen level is kept even if there is no source
  // to apply it to. Clamp01 turns NaN into 0, as NaN fails its first comparison.
  _musicVolume = Shared().currentMusicVol = clamped;
  AudioSource* source = Shared().musicSource.get();
  if (source == nullptr) {
    Log::Error("AudioManager: there is no music source to set the volume on");
    return;
  }
  source->set_volume(clamped);
  if (_musicMixerGroup && !IsBlank(_volumeOfMusicMixer)) {
    // Maps 0 to 1 linearly onto -80 to 20 dB, so 0.8 gives 0 dB and 0.5 gives -30 dB.
    // IsMusicAltered converts the mixer's value back with NormaliseVolume, so the two mappings
    // have to agree.
    SetMixerValue(_musicMixerGroup, _volumeOfMusicMixer, clamped * 100.0f - 80.0f);
  }
}

void AudioManager::SetSFXVolume(float volume) {
  const float clamped = Clamp01(volume);
  _soundFxVolume = Shared().currentSfxVol = clamped;
  for (SoundEffect* effect : LiveSoundEffects()) {
    if (AudioSource* source = effect->audioSource.get()) {
      // Scales from the effect's original volume, not its present one, so repeated changes do not
      // pile up: an original of 0.5 at a setting of 0.6 gives 0.3 each time.
      source->set_volume(effect->originalVolume * _soundFxVolume);
      source->set_mute(!_soundFxOn);
    }
  }
  if (_soundFxMixerGroup && !IsBlank(_volumeOfSFXMixer)) {
    SetMixerValue(_soundFxMixerGroup, _volumeOfSFXMixer, clamped * 100.0f - 80.0f);
  }
}

// --- what the per-frame pass applies

bool AudioManager::IsMusicAltered() const {
  ClassState& shared = Shared();
  if (_musicOn != shared.musicOn)
    return true;
  // Catches a source whose mute was set directly: music on must go with mute off.
  if (AudioSource* source = shared.musicSource.get();
      source != nullptr && shared.musicOn != !source->mute()) {
    return true;
  }
  if (!FloatEquals(shared.currentMusicVol, _musicVolume))
    return true;
  // The mixer is compared last, and just when a group and a parameter name are set; otherwise
  // there is no mixer level to hold against the recorded one.
  return _musicMixerGroup && !IsBlank(_volumeOfMusicMixer) &&
         !FloatEquals(shared.currentMusicVol,
                      NormaliseVolume(MixerValue(_musicMixerGroup, _volumeOfMusicMixer)));
}

// Compares as IsMusicAltered does, but does not look at the mute of the individual effect sources.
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

// --- saved settings

bool AudioManager::LoadBGMMuteStatus() const {
  // What is stored under the mute key is the "on" flag: the save methods write 1 when music is on.
  // Without a saved value the present setting stands.
  auto& prefs = engine().prefs();
  return prefs.HasKey(BgMusicMuteKey) ? ToBool(prefs.GetInt(BgMusicMuteKey)) : _musicOn;
}

bool AudioManager::LoadSFXMuteStatus() const {
  auto& prefs = engine().prefs();
  return prefs.HasKey(SoundFxMuteKey) ? ToBool(prefs.GetInt(SoundFxMuteKey)) : _soundFxOn;
}

// Falls back both when the key is absent and when the stored number is NaN or infinite, which
// would otherwise spread into the volume calculations. A finite value is returned as stored,
// without clamping.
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

// Writes the manager's own fields, not the shared copies, and calls Save once after the four
// values are set.
void AudioManager::SaveAllPreferences() {
  auto& prefs = engine().prefs();
  prefs.SetFloat(SoundFxVolKey, _soundFxVolume);
  prefs.SetFloat(BgMusicVolKey, _musicVolume);
  prefs.SetInt(SoundFxMuteKey, _soundFxOn ? 1 : 0);
  prefs.SetInt(BgMusicMuteKey, _musicOn ? 1 : 0);
  prefs.Save();
}

// Leaves the stored sound effect settings as they are; SaveSFXPreferences does the same for the
// music.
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

// Removes the stored values but not the present settings: the fields keep their values, and the
// load methods fall back to them from then on.
void AudioManager::ClearAllPreferences() {
  auto& prefs = engine().prefs();
  prefs.DeleteKey(BgMusicVolKey);
  prefs.DeleteKey(SoundFxVolKey);
  prefs.DeleteKey(BgMusicMuteKey);
  prefs.DeleteKey(SoundFxMuteKey);
  prefs.Save();
}
