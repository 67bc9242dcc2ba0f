// The desktop's sound: one float32 stereo stream from SDL, filled by a small mixer of the game's
// voices (volume, group gain and mute as one gain, pitch by resampling, looping, clamped output).
// The audio system still decides positions and endings on the game clock; this only renders.
#pragma once

#include <memory>

#include "platform/audio/audio_device.hpp"

namespace engine {

// Opens the default output; null, after one log line, when no device opens (CI, Xvfb). Hand the
// result to the audio system's `set_device`: null keeps the silent null device. The device
// starts and stops SDL's audio subsystem itself; destroy it (with the engine) before SDL_Quit.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

}  // namespace engine
