/*
 * Builds clips and decodes file-backed ones on demand. The factories share one private
 * constructor, which gives out the id and replaces unusable values, and differ in what they leave
 * for LoadPcm. Create and FromPcm mark decoding as done, so LoadPcm returns what is already there;
 * FromFile stores a path that the first LoadPcm reads.
 */
#include "platform/audio/audio_clip.hpp"

#include <atomic>
#include <cmath>

#include "platform/audio/audio_file.hpp"
#include "platform/engine/log.hpp"

namespace engine {
namespace {

// Starts at 1, so 0 is not the first id handed out.
std::atomic<uint64_t> next_clip_id{1};

float SafeLength(float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, int frequency, int channels)
    : id_(next_clip_id.fetch_add(1)),
      name_(std::move(name)),
      length_(SafeLength(length)),
      frequency_(frequency > 0 ? frequency : 22050),
      channels_(channels > 0 ? channels : 1) {}

AudioClipPtr AudioClip::Create(std::string name, float length_seconds, int frequency,
                               int channels) {
  AudioClipPtr clip(new AudioClip(std::move(name), length_seconds, frequency, channels));
  clip->decode_tried_ = true;  // nothing to decode
  return clip;
}

AudioClipPtr AudioClip::FromPcm(std::string name, PcmData pcm) {
  // Must be worked out before pcm is moved below; 44100 frames at 22050 Hz give 2 seconds.
  const float length = pcm.frequency > 0
                           ? static_cast<float>(static_cast<double>(pcm.frames()) / pcm.frequency)
                           : 0.0f;
  AudioClipPtr clip(new AudioClip(std::move(name), length, pcm.frequency, pcm.channels));
  clip->pcm_ = std::make_shared<const PcmData>(std::move(pcm));
  clip->decode_tried_ = true;
  return clip;
}

AudioClipPtr AudioClip::FromFile(std::string name, std::filesystem::path file, float length_seconds,
                                 int frequency, int channels) {
  AudioClipPtr clip(new AudioClip(std::move(name), length_seconds, frequency, channels));
  clip->file_ = std::move(file);
  return clip;
}

std::shared_ptr<const PcmData> AudioClip::LoadPcm() const {
  if (pcm_ || decode_tried_)
    return pcm_;
  // Set before reading, so a failed file is not read and logged again on later calls.
  decode_tried_ = true;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadAudioFile(file_, kMaxAudioFileBytes, bytes, error)) {
    Log::Warning("AudioClip '" + name_ + "' cannot be read: " + error);
    return nullptr;
  }
  std::optional<PcmData> pcm = DecodeAudio(bytes, AudioType::kUnknown);
  if (!pcm) {
    Log::Warning("AudioClip '" + name_ + "' cannot be decoded from " + file_.string());
    return nullptr;
  }
  // Only the samples are stored; length, frequency and channels stay as FromFile received them.
  pcm_ = std::make_shared<const PcmData>(std::move(*pcm));
  return pcm_;
}

}  // namespace engine
