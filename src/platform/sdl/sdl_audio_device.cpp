/*
 * Plays the game's voices through one SDL output stream. SetVoice, on the main thread, copies a
 * voice's clip, gain, pitch and play state into voices_; SDL's audio thread calls Fill, which has
 * Mix add up the playing voices at the device's rate. Both threads use voices_, so SetVoice
 * changes it under the device lock, which SDL also holds during the callback. Open returns a
 * device once its stream is running; on failure it logs a line and returns null.
 */
#include "platform/sdl/sdl_audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.hpp"

namespace engine {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kBufferFrames = 1024;

// Whether the machine has anything SDL could play through: a sound server's socket, sound
// card devices, or a driver named by the user. Without one, trying the drivers only loads their
// libraries (megabytes of them) to fail.
bool SoundOutputMayExist() {
  for (const char* given : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE"}) {
    if (std::getenv(given) != nullptr) {
      return true;
    }
  }
  std::error_code error;
  for (const char* device : {"/dev/snd", "/dev/dsp"}) {
    if (std::filesystem::exists(device, error)) {
      return true;
    }
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) {
    return false;
  }
  const std::filesystem::path folder(runtime);
  return std::filesystem::exists(folder / "pulse" / "native", error) ||
         std::filesystem::exists(folder / "pipewire-0", error);
}

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override {
    // Closing comes first: it ends the callbacks, which use voices_ and rate_, before the
    // subsystem and the members go.
    if (device_ != 0)
      SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static std::unique_ptr<AudioDevice> Open() {
    if (!SoundOutputMayExist()) {
      Log::Warning("No sound device or sound server found: the game plays silent");
      return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("No sound device (") + SDL_GetError() + "): the game plays silent");
      return nullptr;
    }
    // Created after the subsystem has started, since its destructor quits the subsystem and the
    // two calls must balance.
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked; SDL converts format and channel count itself,
    // so Fill can rely on stereo floats.
    device->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->device_ == 0) {
      Log::Warning(std::string("No sound device (") + SDL_GetError() + "): the game plays silent");
      return nullptr;  // the destructor ends the subsystem again
    }
    device->rate_ = have.freq > 0 ? have.freq : kOutputRate;
    device->name_ = std::string("SDL ") +
                    (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
                    std::to_string(device->rate_) + " Hz";
    // A device opens paused. The callback reads rate_, so it is started after rate_ is set.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
  }

  const char* name() const override { return name_.c_str(); }
  void OnEvent(const AudioEvent&) override {}

  void SetVoice(const Voice& voice) override {
    // Decoding happens here, on the main thread, never in the audio callback.
    std::shared_ptr<const PcmData> pcm;
    if (voice.state != VoiceState::kStopped && voice.clip)
      pcm = voice.clip->LoadPcm();
    SDL_LockAudioDevice(device_);
    // Stopped voices leave the map here, and so do empty clips: MixInto takes remainders by the
    // clip's length and needs it above zero.
    if (!pcm || pcm->frames() == 0 || pcm->frequency <= 0) {
      voices_.erase(voice.id);
    } else {
      MixVoice& mix = voices_[voice.id];
      const bool fresh = mix.pcm == nullptr;
      // The cursor moves only for a new clip or a changed seek number; other updates ignore
      // voice.position and leave the cursor where the mixer has got to. A position of 1.5 at 22050
      // Hz puts it at frame 33075.
      if (fresh || mix.pcm != pcm || mix.seek != voice.seek) {
        mix.pcm = pcm;
        mix.seek = voice.seek;
        mix.cursor = voice.position * pcm->frequency;
        mix.ended = false;
        if (fresh)
          mix.current_gain = 0.0f;  // ramps up over the first buffer: no click
      }
      mix.gain = std::clamp(voice.gain, 0.0f, 16.0f);
      mix.pitch = voice.pitch;
      mix.loop = voice.loop;
      mix.playing = voice.state == VoiceState::kPlaying;
    }
    SDL_UnlockAudioDevice(device_);
  }

 private:
  struct MixVoice {
    std::shared_ptr<const PcmData> pcm;
    double cursor = 0.0;  // in the clip's frames
    uint64_t seek = 0;
    float gain = 1.0f;
    float current_gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    bool ended = false;
  };

  SdlAudioDevice() = default;

  static void Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    // Voices are added onto the buffer, so it has to start as silence.
    std::fill(out, out + frames * 2, 0.0f);
    static_cast<SdlAudioDevice*>(self)->Mix(out, frames);
  }

  // Runs on SDL's audio thread with the device locked.
  void Mix(float* out, int frames) {
    for (auto& [id, voice] : voices_) {
      if (!voice.playing || voice.ended || std::fabs(voice.pitch) < 1e-4f) {
        // A paused voice drops to zero gain here, so it ramps up again when resumed.
        voice.current_gain = voice.playing ? voice.current_gain : 0.0f;
        continue;
      }
      MixInto(voice, out, frames);
    }
    for (int i = 0; i < frames * 2; ++i)
      out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  void MixInto(MixVoice& voice, float* out, int frames) {
    const PcmData& pcm = *voice.pcm;
    const int64_t length = pcm.frames();
    const int channels = pcm.channels;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by 0.5,
    // and a negative pitch steps backwards.
    const double step = static_cast<double>(voice.pitch) * pcm.frequency / rate_;
    const float from = voice.current_gain;
    const float to = voice.gain;
    auto sample = [&](int64_t frame, int channel) {
      // Interpolation reads one frame past the cursor, so the index can equal length: a loop wraps
      // to frame 0, a single play repeats the last frame.
      if (frame >= length)
        frame = voice.loop ? frame % length : length - 1;
      if (frame < 0)
        frame = voice.loop ? (frame % length + length) % length : 0;
      return pcm.samples[static_cast<size_t>(frame * channels + channel)];
    };
    const double end = static_cast<double>(length);
    if (step < 0.0 && voice.cursor >= end)
      voice.cursor = end - 1.0;  // backwards from the end
    for (int i = 0; i < frames; ++i) {
      if (step > 0.0 ? voice.cursor >= end : voice.cursor < 0.0) {
        if (!voice.loop) {
          voice.ended = true;
          break;
        }
        // The part past the end is kept, so a loop stays in time: in a clip of 100 frames, 100.5
        // becomes 0.5 and -0.5 becomes 99.5.
        voice.cursor = std::fmod(voice.cursor, end);
        if (voice.cursor < 0.0)
          voice.cursor += end;
      }
      const int64_t index = static_cast<int64_t>(voice.cursor);
      const float frac = static_cast<float>(voice.cursor - static_cast<double>(index));
      const float gain = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
      const float left = sample(index, 0) + (sample(index + 1, 0) - sample(index, 0)) * frac;
      // A mono clip plays equally on both sides; channels after the second are not read.
      const float right =
          channels > 1 ? sample(index, 1) + (sample(index + 1, 1) - sample(index, 1)) * frac : left;
      out[2 * i] += left * gain;
      out[2 * i + 1] += right * gain;
      voice.cursor += step;
    }
    voice.current_gain = to;
  }

  SDL_AudioDeviceID device_ = 0;
  int rate_ = kOutputRate;
  std::string name_ = "SDL";
  std::unordered_map<uint64_t, MixVoice> voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
  return SdlAudioDevice::Open();
}

}  // namespace engine
