// A temporary assets folder with small WAV files, for the tests that read clips from disk.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/audio/audio_file.hpp"

namespace engine::testing {

class TempAssets {
 public:
  TempAssets() {
    static int counter = 0;
    base_ = std::filesystem::temp_directory_path() /
            ("velmora-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    root_ = base_ / "assets";
    std::filesystem::create_directories(root_);
  }
  ~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // The assets folder; its parent is temporary too, so "../x" stays inside the test's space.
  const std::filesystem::path& root() const { return root_; }

  // Writes a mono 8 kHz WAV of `seconds` at `relative` (with its extension); returns its path.
  std::filesystem::path AddWav(const std::string& relative, float seconds) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, EncodeWav16(Tone(seconds)));
    return file;
  }
  void AddBytes(const std::string& relative, const std::string& text) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  static PcmData Tone(float seconds) {
    PcmData pcm;
    pcm.frequency = 8000;
    pcm.channels = 1;
    const int frames = static_cast<int>(std::lround(seconds * 8000.0f));
    for (int i = 0; i < frames; ++i)
      pcm.samples.push_back(0.25f * std::sin(static_cast<float>(i) * 0.3f));
    return pcm;
  }
  static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path root_;
};

}  // namespace engine::testing
