/*
 * Recognises, decodes and writes audio held in memory, and loads a file into such a buffer.
 * Probing and decoding both try the built-in WAV parser first, so integer PCM and 32-bit float WAV
 * work in every build. What it declines goes to the Ogg Vorbis header reader (probing only) and
 * then to libsndfile, if VELMORA_HAS_SNDFILE is defined. Both decoders deliver interleaved floats
 * clamped to -1..1, with non-finite values turned to 0.
 */
#include "platform/audio/audio_file.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#if defined(VELMORA_HAS_SNDFILE)
#include <sndfile.h>
#endif

namespace engine {
namespace {

// Little-endian, built byte by byte so that the host's byte order and alignment do not matter.
// These number readers do not check the range: the caller must know that the last byte lies inside
// the span.
uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
         (uint32_t(b[at + 3]) << 24);
}
uint64_t U64(std::span<const uint8_t> b, size_t at) {
  return uint64_t(U32(b, at)) | (uint64_t(U32(b, at + 4)) << 32);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// --- WAV

struct WavLayout {
  int format = 0;  // 1 integer PCM, 3 float
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  size_t data_offset = 0;
  size_t data_size = 0;
};

// Walks the RIFF chunks up to the data chunk and stops there, so a format chunk has to come before
// it. A result guarantees 1 to 8 channels, a positive rate and a sample width of 1 to 4 bytes,
// which the divisions in DecodeWav and ProbeAudio rely on.
std::optional<WavLayout> ParseWav(std::span<const uint8_t> b) {
  if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE"))
    return std::nullopt;
  WavLayout wav;
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (Tag(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
      wav.format = U16(b, body);
      wav.channels = U16(b, body + 2);
      wav.frequency = static_cast<int>(U32(b, body + 4));
      wav.bits = U16(b, body + 14);
      // 0xFFFE marks the extensible layout, where the real format code is the first two bytes of a
      // field 24 bytes into the chunk. If the chunk is too short for it, the code stays 0xFFFE and
      // the file is refused below.
      if (wav.format == 0xFFFE && size >= 26 && body + 26 <= b.size())
        wav.format = U16(b, body + 24);
      have_format = true;
    } else if (Tag(b, at, "data")) {
      wav.data_offset = body;
      // Streamed files may claim more than they hold.
      wav.data_size = std::min<size_t>(size, b.size() - std::min(body, b.size()));
      break;
    }
    // Chunks are padded to even length: a 5-byte chunk at 12 has its body at 20, and the next
    // header is at 26, not 25.
    at = body + size + (size & 1u);
  }
  // Offset 0 can stand for "no data chunk" because a real body starts at 20 or later.
  if (!have_format || wav.data_offset == 0)
    return std::nullopt;
  const bool integer =
      wav.format == 1 && (wav.bits == 8 || wav.bits == 16 || wav.bits == 24 || wav.bits == 32);
  const bool floating = wav.format == 3 && wav.bits == 32;
  if (!(integer || floating) || wav.channels <= 0 || wav.channels > 8 || wav.frequency <= 0) {
    return std::nullopt;
  }
  return wav;
}

std::optional<PcmData> DecodeWav(std::span<const uint8_t> b, const WavLayout& wav) {
  const size_t width = static_cast<size_t>(wav.bits / 8);
  const size_t count = wav.data_size / width;
  PcmData pcm;
  pcm.frequency = wav.frequency;
  pcm.channels = wav.channels;
  // Drops a trailing partial frame: 10 bytes of 16-bit stereo are 5 samples, of which 4 are kept.
  // ProbeAudio counts the same 2 frames.
  pcm.samples.resize(count - count % static_cast<size_t>(wav.channels));
  const uint8_t* p = b.data() + wav.data_offset;
  for (size_t i = 0; i < pcm.samples.size(); ++i, p += width) {
    float value = 0.0f;
    if (wav.format == 3) {
      const uint32_t raw =
          uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
      value = std::bit_cast<float>(raw);
      if (!std::isfinite(value))
        value = 0.0f;
    } else if (wav.bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 about 0.992; the
      // wider integer samples are signed.
      value = (static_cast<int>(p[0]) - 128) / 128.0f;
    } else if (wav.bits == 16) {
      value = static_cast<int16_t>(uint16_t(p[0] | (p[1] << 8))) / 32768.0f;
    } else if (wav.bits == 24) {
      // The three bytes go to the top of the word so that the shift back by 8 carries the sign
      // down: FF FF FF becomes 0xFFFFFF00 and then -1.
      int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      value = static_cast<float>(v) / 8388608.0f;
    } else {
      int32_t v = static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) |
                                       (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
      value = static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    pcm.samples[i] = std::clamp(value, -1.0f, 1.0f);
  }
  return pcm;
}

// --- Ogg Vorbis header: rate and channels from the identification packet, the length from the
// granule position of the last page.

std::optional<AudioFileInfo> ProbeOggVorbis(std::span<const uint8_t> b) {
  if (b.size() < 28 || !Tag(b, 0, "OggS") || b[4] != 0)
    return std::nullopt;
  const size_t segments = b[26];
  // A page header is 27 bytes plus one per segment, with the segment count in byte 26. With one
  // segment the packet starts at 28, the channel count is at 39 and the rate at 40 to 43.
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size() || !Tag(b, packet, "\x01vorbis"))
    return std::nullopt;
  AudioFileInfo info;
  info.type = AudioType::kOggVorbis;
  info.channels = b[packet + 11];
  info.frequency = static_cast<int>(U32(b, packet + 12));
  if (info.channels <= 0 || info.frequency <= 0)
    return std::nullopt;
  const uint32_t serial = U32(b, 14);
  // Searches backwards for the last page of the same stream, starting where a 27-byte header still
  // fits, so the reads inside the loop stay in the data. The size check at the top keeps this
  // start from wrapping below zero.
  for (size_t at = b.size() - 27 + 1; at-- > 0;) {
    if (b[at] != 'O' || !Tag(b, at, "OggS") || b[at + 4] != 0 || U32(b, at + 14) != serial)
      continue;
    const uint64_t granule = U64(b, at + 6);
    // All bits set means that no packet ends on this page, so it gives no position and an earlier
    // page is tried.
    if (granule == ~uint64_t{0})
      continue;
    info.frames = static_cast<int64_t>(granule);
    return info;
  }
  return std::nullopt;
}

#if defined(VELMORA_HAS_SNDFILE)

// libsndfile reading from memory.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR)
    target = file->position + offset;
  if (whence == SEEK_END)
    target = size + offset;
  // Keeping the position within 0..size is what lets MemoryRead subtract it from the size without
  // going negative.
  file->position = std::clamp<sf_count_t>(target, 0, size);
  return file->position;
}
sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, count);
  if (n > 0)
    std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}
sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t MemoryTell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

// Owns the libsndfile handle, which keeps a pointer to memory_; the object must therefore stay at
// one address, hence no copies. The span's bytes are borrowed and must outlive it. When opening
// fails handle() is null, which callers test before they rely on info().
class SndFile {
 public:
  explicit SndFile(std::span<const uint8_t> bytes) : memory_{bytes} {
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    handle_ = sf_open_virtual(&io, SFM_READ, &info_, &memory_);
  }
  ~SndFile() {
    if (handle_ != nullptr)
      sf_close(handle_);
  }
  SndFile(const SndFile&) = delete;
  SndFile& operator=(const SndFile&) = delete;

  SNDFILE* handle() const { return handle_; }
  const SF_INFO& info() const { return info_; }

 private:
  MemoryFile memory_;
  SF_INFO info_{};
  SNDFILE* handle_ = nullptr;
};

AudioType TypeOfSndFormat(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
      return AudioType::kWav;
    case SF_FORMAT_OGG:
      return AudioType::kOggVorbis;
    case SF_FORMAT_AIFF:
      return AudioType::kAiff;
    case SF_FORMAT_FLAC:
      return AudioType::kFlac;
    default:
      break;
  }
#if defined(SF_FORMAT_MPEG)
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
    return AudioType::kMpeg;
#endif
  return AudioType::kUnknown;
}

std::optional<AudioFileInfo> ProbeWithSndFile(std::span<const uint8_t> bytes) {
  if (bytes.empty())
    return std::nullopt;
  SndFile file(bytes);
  if (file.handle() == nullptr || file.info().channels <= 0 || file.info().samplerate <= 0) {
    return std::nullopt;
  }
  return AudioFileInfo{TypeOfSndFormat(file.info().format), file.info().samplerate,
                       file.info().channels, static_cast<int64_t>(file.info().frames)};
}

std::optional<PcmData> DecodeWithSndFile(std::span<const uint8_t> bytes) {
  if (bytes.empty())
    return std::nullopt;
  SndFile file(bytes);
  const SF_INFO& info = file.info();
  if (file.handle() == nullptr || info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
    return std::nullopt;
  }
  PcmData pcm;
  pcm.frequency = info.samplerate;
  pcm.channels = info.channels;
  // Read in blocks: the header's frame count is not trusted with the allocation.
  std::vector<float> block(4096u * static_cast<size_t>(info.channels));
  for (;;) {
    const sf_count_t frames = sf_readf_float(file.handle(), block.data(), 4096);
    if (frames <= 0)
      break;
    // Only the filled part of the block is appended: 100 stereo frames take 200 of its 8192
    // floats.
    pcm.samples.insert(pcm.samples.end(), block.begin(),
                       block.begin() + static_cast<std::ptrdiff_t>(frames * info.channels));
    if (pcm.samples.size() > kMaxAudioFileBytes)
      break;  // a bound on what a bad file can make
  }
  for (float& sample : pcm.samples)
    sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  if (pcm.samples.empty())
    return std::nullopt;
  return pcm;
}

#endif

}  // namespace

std::optional<AudioFileInfo> ProbeAudio(std::span<const uint8_t> bytes) {
  if (auto wav = ParseWav(bytes)) {
    const int64_t frames =
        static_cast<int64_t>(wav->data_size / static_cast<size_t>(wav->bits / 8 * wav->channels));
    return AudioFileInfo{AudioType::kWav, wav->frequency, wav->channels, frames};
  }
  if (auto ogg = ProbeOggVorbis(bytes))
    return ogg;
#if defined(VELMORA_HAS_SNDFILE)
  return ProbeWithSndFile(bytes);
#else
  return std::nullopt;
#endif
}

std::optional<PcmData> DecodeAudio(std::span<const uint8_t> bytes, AudioType hint) {
  (void)hint;
  // The data decides, not the hint. Ogg Vorbis has only a header reader here, so without
  // libsndfile it can be probed but not decoded.
  if (auto wav = ParseWav(bytes))
    return DecodeWav(bytes, *wav);
#if defined(VELMORA_HAS_SNDFILE)
  return DecodeWithSndFile(bytes);
#else
  return std::nullopt;
#endif
}

// Returns false with a text in `error` on failure. Failures before the read leave `bytes`
// untouched, but a failed read leaves it resized. An empty file succeeds with an empty buffer.
bool ReadAudioFile(const std::filesystem::path& file, size_t max_bytes, std::vector<uint8_t>& bytes,
                   std::string& error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) {
    error = "no such file: " + file.string();
    return false;
  }
  const auto size = std::filesystem::file_size(file, code);
  if (code) {
    error = code.message();
    return false;
  }
  // Tested before the buffer is sized, so an oversized file costs no memory; exactly max_bytes
  // still passes.
  if (size > max_bytes) {
    error = "larger than " + std::to_string(max_bytes) + " bytes";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes.resize(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "read failed: " + file.string();
    return false;
  }
  return true;
}

// Writes a 44-byte header and two bytes per sample. 100 samples give 200 data bytes, 244 in all,
// and a RIFF size of 236, since that field leaves out the 8 bytes up to and including itself.
std::vector<uint8_t> EncodeWav16(const PcmData& pcm) {
  const uint32_t channels = static_cast<uint32_t>(std::max(pcm.channels, 1));
  const uint32_t rate = static_cast<uint32_t>(std::max(pcm.frequency, 1));
  const uint32_t data_size = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out(44 + static_cast<size_t>(data_size));
  size_t at = 0;
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out[at++] = static_cast<uint8_t>(value >> (8 * i));
  };
  auto tag = [&](const char* text) {
    for (int i = 0; i < 4; ++i)
      out[at++] = static_cast<uint8_t>(text[i]);
  };
  tag("RIFF");
  put(36 + data_size, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  tag("data");
  put(data_size, 4);
  for (float sample : pcm.samples) {
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps +1 inside int16_t, where 32768 would not fit. DecodeWav divides by
    // 32768, so a full-scale sample comes back as about 0.99997.
    put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))), 2);
  }
  return out;
}

const std::vector<std::string>& AudioFileExtensions() {
  static const std::vector<std::string> extensions = {".ogg",  ".wav", ".flac",
                                                      ".aiff", ".aif", ".mp3"};
  return extensions;
}

}  // namespace engine
