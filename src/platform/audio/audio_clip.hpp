// A clip: a named piece of sound with a length and an identity of its own. Headless a clip can be
// a name and a length without samples; on the desktop its samples are decoded from its file the
// first time a device asks for them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Audio file formats a clip can be decoded from. kUnknown lets the decoder tell by the data.
enum class AudioType { kUnknown, kWav, kOggVorbis, kAiff, kFlac, kMpeg };

// Decoded samples, interleaved, in -1..1.
struct PcmData {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;

  int64_t frames() const {
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
};

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  // A clip without samples: what tests use, and what a probed file gives until it is decoded.
  static AudioClipPtr Create(std::string name, float length_seconds, int frequency = 22050,
                             int channels = 1);
  static AudioClipPtr FromPcm(std::string name, PcmData pcm);
  // A clip whose samples stay in `file` until LoadPcm.
  static AudioClipPtr FromFile(std::string name, std::filesystem::path file, float length_seconds,
                               int frequency, int channels);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Unique per clip object: two clips with the same name are still two clips.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::filesystem::path& file() const { return file_; }

  // The samples, decoded from the clip's file on the first call; null when the clip has none or
  // its file cannot be decoded (logged once). Main thread only.
  std::shared_ptr<const PcmData> LoadPcm() const;

 private:
  AudioClip(std::string name, float length, int frequency, int channels);

  uint64_t id_;
  std::string name_;
  float length_;
  int frequency_;
  int channels_;
  std::filesystem::path file_;
  mutable std::shared_ptr<const PcmData> pcm_;
  mutable bool decode_tried_ = false;
};

}  // namespace engine
