/*
 * Checks the probing, decoding, WAV encoding and bounded reading of audio files. Most tests
 * generate a sine tone, encode it in memory and compare what comes back, so no sample files are
 * needed. The Ogg Vorbis test is built only when libsndfile is available, because it uses that
 * library to write its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <unistd.h>

#include "platform/audio/audio_file.hpp"

#if defined(VELMORA_HAS_SNDFILE)
#include <sndfile.h>
#endif

namespace engine {
namespace {

// Puts the process id in the name so that parallel runs do not overwrite each other's files. The
// caller removes the file.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("velmora-" + std::to_string(::getpid()) + "-" + name);
}

PcmData Tone(int frequency, int channels, int frames) {
  PcmData pcm;
  pcm.frequency = frequency;
  pcm.channels = channels;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Samples are interleaved by channel. The second channel is shifted by one radian, so
      // swapped or merged channels would not match, and the amplitude of 0.5 stays clear of
      // clipping.
      pcm.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f + static_cast<float>(c)));
    }
  }
  return pcm;
}

TEST(AudioFileTest, WavRoundTripKeepsRateChannelsLengthAndSamples) {
  for (int channels : {1, 2}) {
    const PcmData tone = Tone(22050, channels, 11025);
    const std::vector<uint8_t> wav = EncodeWav16(tone);
    const auto info = ProbeAudio(wav);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->type, AudioType::kWav);
    EXPECT_EQ(info->frequency, 22050);
    EXPECT_EQ(info->channels, channels);
    // 11025 frames at 22050 per second are half a second for mono and stereo alike, so length must
    // count frames and not samples.
    EXPECT_FLOAT_EQ(info->length(), 0.5f);
    const auto pcm = DecodeAudio(wav, AudioType::kWav);
    ASSERT_TRUE(pcm.has_value());
    ASSERT_EQ(pcm->samples.size(), tone.samples.size());
    // The step is odd, so in stereo the checks fall on both channels in turn. One 16-bit step is
    // about 0.00003, which fits within the tolerance of 0.0001.
    for (size_t i = 0; i < tone.samples.size(); i += 97)
      EXPECT_NEAR(pcm->samples[i], tone.samples[i], 1e-4);
  }
}

TEST(AudioFileTest, DataThatIsNoAudioIsRefused) {
  // Three kinds of bad input: nothing at all, a RIFF tag with no header behind it, and text of
  // sixteen bytes.
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'R', 'I', 'F', 'F'},
      {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!'},
  };
  for (const auto& bytes : bad) {
    EXPECT_FALSE(ProbeAudio(bytes).has_value());
    EXPECT_FALSE(DecodeAudio(bytes, AudioType::kUnknown).has_value());
  }
  // A WAV header that claims more data than there is gives what is there.
  std::vector<uint8_t> cut = EncodeWav16(Tone(8000, 1, 800));
  // 800 mono frames of 16 bits take 1600 bytes. Cutting 600 bytes from the end removes 300 frames
  // and leaves 500, while the header still announces 800.
  cut.resize(cut.size() - 600);
  const auto pcm = DecodeAudio(cut, AudioType::kWav);
  ASSERT_TRUE(pcm.has_value());
  EXPECT_EQ(pcm->frames(), 500);
}

TEST(AudioFileTest, ReadingAFileIsBoundedInSize) {
  const auto file = TempFile("audio-file-test.wav");
  const std::vector<uint8_t> wav = EncodeWav16(Tone(8000, 1, 800));
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the file is read back.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadAudioFile(file, 1 << 20, bytes, error));
  EXPECT_EQ(bytes, wav);
  // The limit is in bytes and the tone alone takes 1600. The error text names the limit that was
  // exceeded.
  EXPECT_FALSE(ReadAudioFile(file, 100, bytes, error));
  EXPECT_NE(error.find("larger than 100 bytes"), std::string::npos);
  EXPECT_FALSE(ReadAudioFile(file.string() + ".missing", 1 << 20, bytes, error));
  std::filesystem::remove(file);
}

#if defined(VELMORA_HAS_SNDFILE)
TEST(AudioFileTest, OggVorbisLengthIsReadFromTheHeaderAndDecodes) {
  const auto file = TempFile("audio-file-test.ogg");
  SF_INFO info{};
  // For writing, libsndfile needs the rate, channels and format filled in before the file is
  // opened.
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const PcmData tone = Tone(22050, 1, 33075);
  sf_writef_float(out, tone.samples.data(), tone.frames());
  // Closing finishes the Ogg stream, so it has to happen before the file is read.
  sf_close(out);

  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(ReadAudioFile(file, 1 << 20, bytes, error));
  const auto probed = ProbeAudio(bytes);
  ASSERT_TRUE(probed.has_value());
  EXPECT_EQ(probed->type, AudioType::kOggVorbis);
  EXPECT_EQ(probed->frequency, 22050);
  // 33075 frames at 22050 per second are 1.5 seconds. Only length and rate are compared, since
  // Vorbis is lossy and the samples would not match exactly.
  EXPECT_NEAR(probed->length(), 1.5f, 1e-3);
  const auto pcm = DecodeAudio(bytes, AudioType::kOggVorbis);
  ASSERT_TRUE(pcm.has_value());
  EXPECT_NEAR(static_cast<double>(pcm->frames()) / 22050.0, 1.5, 1e-3);
  std::filesystem::remove(file);
}
#endif

}  // namespace
}  // namespace engine
