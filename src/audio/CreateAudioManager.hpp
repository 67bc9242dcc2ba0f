// What the scene builders call: the audio manager object with every clip of the game in its
// playlist, and the music of a scene.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioManager.hpp"

namespace engine {
class Engine;
}

// The resources folder of the game's clips.
inline constexpr char kSoundsFolder[] = "sounds";
inline constexpr char kMenuMusic[] = "music_menu";
inline constexpr char kTableMusic[] = "music_table";

// Every clip name the table, the lobby and the claims play by name.
const std::vector<std::string>& GameSoundNames();

// Builds an "AudioManager" object: a music source holding `music` (looping, started when the
// object wakes) and a manager whose playlist holds every clip in the sounds folder. A clip the
// folder lacks gets a silent stand-in of the same name, so the game runs without sound files.
// When a manager is already alive, the new one removes itself at once (the menu loaded again) and
// the live one carries on with its music; its source then does not start. Returns the new
// manager.
AudioManager* CreateAudioManager(engine::Engine& engine, const std::string& music = kMenuMusic);

// Moves the live manager's music to `music` with a one-second cross-fade, unless that clip is
// already what its music source holds or where a running fade leads. Does nothing when no manager
// is registered.
void PlaySceneMusic(engine::Engine& engine, const std::string& music);
