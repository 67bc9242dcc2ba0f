// Reads the PNG files the game's screenshots are (8-bit RGB or RGBA, not interlaced), with a
// small inflate of its own so the screen tests need no image library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace screen_test {

struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row by row from the top

  const Pixel& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Null (with the reason in `error`) for anything that is not such a PNG.
std::optional<PngImage> ReadPng(const std::filesystem::path& file, std::string* error);

// Decompresses a zlib stream; null when it is malformed.
std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& zlib);

}  // namespace screen_test
