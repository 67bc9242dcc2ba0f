// Reads the PNG files the game's screenshots are into plain RGB pixels (alpha dropped), through
// SDL2_image.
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

// Null (with the reason in `error`) for a file that is missing or is not a PNG.
std::optional<PngImage> ReadPng(const std::filesystem::path& file, std::string* error);

}  // namespace screen_test
