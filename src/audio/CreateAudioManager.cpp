/*
 * Fills the clip library with the game's sounds, builds the manager object around them and later
 * steers its music from scene to scene. Creation first makes sure that each expected name has a
 * clip, silent if need be, and then reads the whole folder into the playlist, so the order of
 * those two steps matters. Scene changes go through the state the managers share and end in a
 * cross-fade request to the live one. Both paths address clips by the same folder and name, which
 * lets them compare clips by identity.
 */
#include "audio/CreateAudioManager.hpp"

#include <algorithm>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace {

// Stand-in lengths for clips that have no file: long enough to be heard as a gap, short enough
// not to hold up what waits on them.
constexpr float kStandInEffectSeconds = 0.5f;
constexpr float kStandInMusicSeconds = 60.0f;

// Builds the library path, so "button" becomes "sounds/button".
std::string PathOf(const std::string& name) {
  return std::string(kSoundsFolder) + "/" + name;
}

// The clip of `name`, loaded once per run; a silent stand-in when the folder has none.
engine::AudioClipPtr ClipOrStandIn(engine::ClipLibrary& clips, const std::string& name,
                                   float seconds, std::vector<std::string>& missing) {
  if (engine::AudioClipPtr clip = clips.Load(PathOf(name)))
    return clip;
  engine::AudioClipPtr stand_in = engine::AudioClip::Create(name, seconds);
  clips.Register(PathOf(name), stand_in);
  missing.push_back(name);
  return stand_in;
}

}  // namespace

const std::vector<std::string>& GameSoundNames() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {"button",  "card",      "chip",       "claim",
                                     "hit",     "insurance", "myturn",     "place your bets",
                                     "restart", "result",    "shuffling",  "youwin",
                                     "youbust", "blackjack", "dealerbust", "dealerwin"};
    // Adds the spoken totals "5" to "21", then "soft12" to "soft20"; there is no "soft21".
    for (int total = 5; total <= 21; ++total)
      list.push_back(std::to_string(total));
    for (int total = 12; total <= 20; ++total)
      list.push_back("soft" + std::to_string(total));
    return list;
  }();
  return names;
}

AudioManager* CreateAudioManager(engine::Engine& engine, const std::string& music) {
  engine::ClipLibrary& clips = engine.service<engine::AudioSystem>().clips();
  std::vector<std::string> missing;
  for (const std::string& name : GameSoundNames())
    ClipOrStandIn(clips, name, kStandInEffectSeconds, missing);
  for (const char* name : {kMenuMusic, kTableMusic})
    ClipOrStandIn(clips, name, kStandInMusicSeconds, missing);
  if (!missing.empty()) {
    engine::Log::Warning("Sounds missing from the '" + std::string(kSoundsFolder) +
                         "' folder, played silent: " + std::to_string(missing.size()) +
                         " clips (first: " + missing.front() + ")");
  }
  const std::vector<engine::AudioClipPtr> playlist = clips.LoadAll(kSoundsFolder);
  engine::AudioClipPtr music_clip = music.empty() ? nullptr : clips.Load(PathOf(music));
  // Read before Instantiate, so it tells whether an earlier manager is alive and cannot be
  // answered by the one about to be built.
  const bool start_music = AudioManager::Inst() == nullptr;

  AudioManager* created = nullptr;
  engine::Prefab prefab;
  prefab.name = "AudioManager";
  // Captures locals by reference, so the prefab must not be built after this function returns. The
  // source is added and given its clip before the manager joins the object.
  prefab.build = [&](engine::GameObject& root) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->set_clip(music_clip);
    source->set_loop(true);
    // With a manager already alive this stays false, so a second copy of the music does not start
    // over the first.
    source->set_play_on_awake(start_music && music_clip != nullptr);
    created = root.AddComponent<AudioManager>();
    created->_playlist = playlist;
  };
  engine.Instantiate(prefab);
  return created;
}

void PlaySceneMusic(engine::Engine& engine, const std::string& music) {
  AudioManager* live = AudioManager::Shared().inst.get();
  if (live == nullptr || music.empty())
    return;
  engine::AudioClipPtr clip = engine.service<engine::AudioSystem>().clips().Load(PathOf(music));
  if (!clip) {
    engine::Log::Warning("Scene music '" + music + "' is not among the sounds");
    return;
  }
  engine::AudioSource* source = AudioManager::Shared().musicSource.get();
  // Compares clip identity, so reloading a scene with the same music lets it play on without a
  // restart.
  if (source != nullptr && source->clip() == clip)
    return;
  // Already on its way there (the scene loaded again within the fade): asking again would only
  // be refused with a warning.
  if (AudioManager::Shared().backgroundMusic.NextClip == clip)
    return;
  // PlayMusicCore turns this into an immediate switch when no current clip is on record, and
  // refuses it with a warning while a fade to some other clip is running.
  live->PlayBGM(clip, MusicTransition::CrossFade, 1.0f);
}
