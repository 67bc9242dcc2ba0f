// The game's one player of music and sound effects. One manager is made in the menu scene and
// kept across every scene load; everyone else reaches it through `AudioManager::Inst`.
//
// Effects are temporary "TempAudio" children of the manager, counted down and retired by a pass
// at the end of every frame, which also applies changed on/off and volume settings and advances
// the music transitions. The four settings are read at creation and written only when the
// registered manager is destroyed.
//
// The implementation is spread over a few files by concern: the class-wide state, the instance,
// the lifecycle and the per-frame pass (AudioManager.cpp), on/off, volume and saved settings
// (AudioManager_settings.cpp), sound effects (AudioManager_effects.cpp), music and its transitions
// (AudioManager_music.cpp) and clip sources: the playlist, resources, folders and downloads
// (AudioManager_clips.cpp).
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/BackgroundMusic.hpp"
#include "audio/MusicTransition.hpp"
#include "audio/SoundEffect.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Engine;
}

class AudioManager : public engine::Behaviour {
 public:
  using Clip = engine::AudioClipPtr;
  using Callback = std::function<void()>;
  using ClipCallback = std::function<void(Clip)>;

  // --- settings, as the scene sets them
  std::string _사용법 =
      "1. 재생할 클립을 Playlist 에 넣으세요.\n"
      "2. AudioManager.Inst 로 PlayBGM / PlaySFX 를 불러 재생합니다.\n"
      "3. 배경음 전환은 Swift, LinearFade, CrossFade 세 가지입니다.\n"
      "4. 볼륨과 켜기/끄기 설정은 환경설정 저장소에 저장되고 IsMusicOn, IsSoundOn 으로 확인합니다.";
  bool _musicOn = false;
  float _musicVolume = 1.0f;
  bool _useMusicVolOnStart = false;
  std::shared_ptr<engine::AudioMixerGroup> _musicMixerGroup;
  std::string _volumeOfMusicMixer;
  bool _soundFxOn = true;
  float _soundFxVolume = 1.0f;
  bool _useSfxVolOnStart = false;
  std::shared_ptr<engine::AudioMixerGroup> _soundFxMixerGroup;
  std::string _volumeOfSFXMixer;
  std::vector<Clip> _playlist;
  std::vector<engine::Ref<SoundEffect>> sfxPool;  // live effects, in order of creation

  // --- class-wide state: what was last applied to the output, and the registered manager. One
  // per engine (see Shared), so every run of the game, every test harness, starts from these.
  struct ClassState {
    BackgroundMusic backgroundMusic;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> crossfadeSource;
    float currentMusicVol = 0.0f;
    float currentSfxVol = 0.0f;
    float musicVolCap = 0.0f;
    float savedPitch = 1.0f;
    bool musicOn = false;
    bool sfxOn = false;
    float transitionTime = 0.0f;
    engine::Ref<AudioManager> inst;
    bool alive = true;
  };
  // The class-wide state of the running engine.
  static ClassState& Shared();
  static constexpr char BgMusicVolKey[] = "BGMVol";
  static constexpr char SoundFxVolKey[] = "SFXVol";
  static constexpr char BgMusicMuteKey[] = "BGMMute";
  static constexpr char SoundFxMuteKey[] = "SFXMute";

  // --- instance and lifecycle
  // The registered manager; else the first one among the scene objects; null when there is none
  // or after OnApplicationExit (with a warning).
  static AudioManager* Inst();
  void OnApplicationExit();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- on/off and volume; the toggles change the settings in memory only
  void ToggleBGMMute(bool flag);  // true switches music on
  void ToggleSFXMute(bool flag);  // true switches effects on
  void ToggleMute(bool flag);
  // The table's buttons: switch to the opposite state.
  void ToggleBGMMute() { ToggleBGMMute(!IsMusicOn()); }
  void ToggleSFXMute() { ToggleSFXMute(!IsSoundOn()); }
  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);

  float MusicVolume() const { return _musicVolume; }
  void set_MusicVolume(float volume) { SetBGMVolume(volume); }
  float SoundVolume() const { return _soundFxVolume; }
  void set_SoundVolume(float volume) { SetSFXVolume(volume); }
  bool IsMusicOn() const { return _musicOn; }
  void set_IsMusicOn(bool on) { ToggleBGMMute(on); }
  bool IsSoundOn() const { return _soundFxOn; }
  void set_IsSoundOn(bool on) { ToggleSFXMute(on); }
  bool IsMasterMute() const { return !_musicOn && !_soundFxOn; }
  void set_IsMasterMute(bool mute);

  // --- saved settings
  bool LoadBGMMuteStatus() const;
  bool LoadSFXMuteStatus() const;
  float LoadBGMVolume() const;
  float LoadSFXVolume() const;
  void SaveAllPreferences();
  void SaveBGMPreferences();
  void SaveSFXPreferences();
  void ClearAllPreferences();

  // --- sound effects. Each gives the source of the effect it started or extended, or null.
  std::vector<engine::Ref<SoundEffect>>& SoundFxPool() { return sfxPool; }
  engine::AudioSource* PlaySFX(const std::string& clip_name, engine::Vec2 location, float duration,
                               float volume, bool singleton = false, float pitch = 1.0f,
                               Callback callback = {});
  engine::AudioSource* PlaySFX(const Clip& clip, engine::Vec2 location, float duration,
                               float volume, bool singleton = false, float pitch = 1.0f,
                               Callback callback = {});
  engine::AudioSource* PlaySFX(const std::string& clip_name, engine::Vec2 location, float duration,
                               bool singleton = false, Callback callback = {});
  engine::AudioSource* PlaySFX(const Clip& clip, engine::Vec2 location, float duration,
                               bool singleton = false, Callback callback = {});
  engine::AudioSource* PlaySFX(const std::string& clip_name, float duration, bool singleton = false,
                               Callback callback = {});
  engine::AudioSource* PlaySFX(const Clip& clip, float duration, bool singleton = false,
                               Callback callback = {});
  // What the table and the lobby call: the whole clip once, at the effects volume.
  engine::AudioSource* PlaySFX(const std::string& clip_name, bool singleton = false,
                               Callback callback = {});
  // The same with no callback spelled `{}` or `nullptr` (which would otherwise be ambiguous).
  engine::AudioSource* PlaySFX(const std::string& clip_name, bool singleton, std::nullptr_t) {
    return PlaySFX(clip_name, singleton, Callback{});
  }

  engine::AudioSource* RepeatSFX(const std::string& clip_name, engine::Vec2 location, int repeat,
                                 float volume, bool singleton = false, float pitch = 1.0f,
                                 Callback callback = {});
  engine::AudioSource* RepeatSFX(const Clip& clip, engine::Vec2 location, int repeat, float volume,
                                 bool singleton = false, float pitch = 1.0f,
                                 Callback callback = {});
  engine::AudioSource* RepeatSFX(const std::string& clip_name, engine::Vec2 location, int repeat,
                                 bool singleton = false, Callback callback = {});
  engine::AudioSource* RepeatSFX(const Clip& clip, engine::Vec2 location, int repeat,
                                 bool singleton = false, Callback callback = {});
  engine::AudioSource* RepeatSFX(const std::string& clip_name, int repeat, bool singleton = false,
                                 Callback callback = {});
  engine::AudioSource* RepeatSFX(const Clip& clip, int repeat, bool singleton = false,
                                 Callback callback = {});

  engine::AudioSource* PlayOneShot(const std::string& clip_name, engine::Vec2 location,
                                   float volume, float pitch = 1.0f, Callback callback = {});
  engine::AudioSource* PlayOneShot(const Clip& clip, engine::Vec2 location, float volume,
                                   float pitch = 1.0f, Callback callback = {});
  engine::AudioSource* PlayOneShot(const std::string& clip_name, engine::Vec2 location,
                                   Callback callback = {});
  engine::AudioSource* PlayOneShot(const Clip& clip, engine::Vec2 location, Callback callback = {});
  engine::AudioSource* PlayOneShot(const std::string& clip_name, Callback callback = {});
  engine::AudioSource* PlayOneShot(const Clip& clip, Callback callback = {});

  engine::AudioSource* PlayClipAtPoint(const Clip& clip, engine::Vec3 location, float volume,
                                       float pitch = 1.0f, Callback callback = {});
  engine::AudioSource* PlayClipAtPoint(const std::string& clip_name, engine::Vec3 location,
                                       Callback callback = {});

  void PauseAllSFX();
  void ResumeAllSFX();
  // Stops and destroys every effect without calling callbacks.
  void StopAllSFX();

  // --- music
  bool IsMusicPlaying() const;
  Clip CurrentMusicClip() const { return Shared().backgroundMusic.CurrentClip; }
  void PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
               float volume, float pitch, float playback_position = 0.0f);
  void PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration,
               float volume);
  void PlayBGM(const Clip& clip, MusicTransition transition, float transition_duration);
  void PlayBGM(const Clip& clip, MusicTransition transition);
  void PlayBGM(const Clip& clip);
  void PlayBGM(const std::string& clip_name, MusicTransition transition, float transition_duration,
               float volume, float pitch, float playback_position = 0.0f);
  void PlayBGM(const std::string& clip_name, MusicTransition transition, float transition_duration,
               float volume);
  void PlayBGM(const std::string& clip_name, MusicTransition transition, float transition_duration);
  void PlayBGM(const std::string& clip_name, MusicTransition transition);
  void PlayBGM(const std::string& clip_name);

  void PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                       float transition_duration, float volume, float pitch,
                       float playback_position = 0.0f);
  void PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                       float transition_duration, float volume);
  void PlayBGMFromPath(const std::string& clip_path, MusicTransition transition,
                       float transition_duration);
  void PlayBGMFromPath(const std::string& clip_path, MusicTransition transition);
  void PlayBGMFromPath(const std::string& clip_path);

  void StopBGM();
  void PauseBGM();
  void ResumeBGM();

  // The switching primitives.
  // Takes the clip by value: callers pass fields of `backgroundMusic`, which this changes.
  void PlayBackgroundMusic(Clip clip, float playback_position, float pitch);
  static void PlayMusicFromSource(engine::AudioSource* audio_source, const Clip& clip,
                                  float playback_position, float pitch);
  // The two transition steps, run by the per-frame pass.
  void CrossFadeBackgroundMusic();
  void FadeOutFadeInBackgroundMusic();

  // --- clips and the playlist
  std::vector<Clip>& Playlist() { return _playlist; }
  // The first playlist clip with exactly this name; none (with a warning) when there is none.
  Clip GetClipFromPlaylist(const std::string& clip_name) const;
  // A clip from the game's resources ("sounds/card"); none, with an error, when nothing is there.
  Clip LoadClip(const std::string& path, bool add_to_playlist = false);
  // Starts downloading a clip from a URL; `callback` gets the clip, or none when it failed.
  void LoadClip(const std::string& path, engine::AudioType audio_type, bool add_to_playlist,
                ClipCallback callback = {});
  engine::Routine LoadAudioClipFromUrl(std::string audio_url, engine::AudioType audio_type,
                                       ClipCallback callback);
  void AddToPlaylist(const Clip& clip);
  void RemoveFromPlaylist(const Clip& clip);
  void EmptyPlaylist();
  void LoadPlaylist(const std::string& path, bool overwrite);

  // --- small helpers
  static bool FloatEquals(float num1, float num2, float threshold = 0.0001f) {
    return std::fabs(num1 - num2) < threshold;
  }
  static float NormaliseVolume(float vol) { return (vol + 80.0f) / 100.0f; }
  static bool ToBool(int integer) { return integer != 0; }

 private:
  // --- lifecycle and the per-frame pass
  void Initialise();
  engine::Routine OnUpdate();

  // --- settings
  bool IsMusicAltered() const;
  bool IsSoundFxAltered() const;
  float LoadVolume(const char* key, float fallback) const;

  // --- sound effects
  engine::AudioSource* CreateSoundFx(const Clip& audio_clip, engine::Vec2 location);
  engine::AudioSource* CreateSoundFx(const Clip& audio_clip, engine::Vec3 location);
  int IndexOfSoundFxPool(const std::string& name, bool singleton = false) const;
  engine::AudioSource* PlaySFXCore(const Clip& clip, engine::Vec2 location, float duration,
                                   float volume, bool singleton, float pitch, Callback callback);
  engine::AudioSource* RepeatSFXCore(const Clip& clip, engine::Vec2 location, int repeat,
                                     float volume, bool singleton, float pitch, Callback callback);
  engine::AudioSource* OneShotCore(const Clip& clip, engine::Vec2 location, float volume,
                                   float pitch, Callback callback);
  engine::AudioSource* OneShotCore3D(const Clip& clip, engine::Vec3 location, float volume,
                                     float pitch, Callback callback);
  engine::AudioSource* StartEffect(engine::AudioSource* source, float seconds, float volume,
                                   bool singleton, bool loop, float pitch, Callback callback);
  void ManageSoundEffects();
  static bool HasPossiblyFinished(const SoundEffect& soundEffect);
  std::vector<SoundEffect*> LiveSoundEffects() const;

  // --- music
  engine::AudioSource* ConfigureAudioSource(engine::AudioSource* audioSource);
  void PlayMusicCore(const Clip& clip, MusicTransition transition, float transition_duration,
                     float volume, float pitch, float playback_position);
  void RemoveCrossfadeSource();
};
