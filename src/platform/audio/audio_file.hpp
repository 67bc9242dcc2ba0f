// Reading audio data: the header facts of a file (format, rate, channels, length) and its
// samples. WAV and the Ogg Vorbis header are read here; other formats, and Vorbis samples, go
// through libsndfile when the build has it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

// Larger files are refused: the game's clips are a few hundred kilobytes at most.
inline constexpr size_t kMaxAudioFileBytes = 32u * 1024u * 1024u;

struct AudioFileInfo {
  AudioType type = AudioType::kUnknown;
  int frequency = 0;
  int channels = 0;
  int64_t frames = 0;

  float length() const {
    return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f;
  }
};

// The header facts, without decoding the samples; nothing when the data is not a known format.
std::optional<AudioFileInfo> ProbeAudio(std::span<const uint8_t> bytes);

// Every sample, as floats; nothing when the data cannot be decoded. `hint` is informative: the
// data's own header decides.
std::optional<PcmData> DecodeAudio(std::span<const uint8_t> bytes, AudioType hint);

// Reads a whole file of at most `max_bytes`; on failure fills `error` and returns false.
bool ReadAudioFile(const std::filesystem::path& file, size_t max_bytes, std::vector<uint8_t>& bytes,
                   std::string& error);

// A 16-bit PCM WAV file holding `pcm` (used to hand clips around in memory).
std::vector<uint8_t> EncodeWav16(const PcmData& pcm);

// The audio file extensions resources are found with, in order of preference.
const std::vector<std::string>& AudioFileExtensions();

}  // namespace engine
