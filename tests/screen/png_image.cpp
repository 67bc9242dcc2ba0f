/*
 * Decodes a PNG through SDL surfaces into one tightly packed pixel array. Failures after the
 * lambda is set up leave through it: it fills the caller's message, if one was asked for, and
 * returns an empty optional. Surfaces free themselves on each path, while the stream is closed by
 * hand.
 */
#include "png_image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace screen_test {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<PngImage> ReadPng(const std::filesystem::path& file, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<PngImage> {
    if (error) {
      *error = std::move(why);
    }
    return std::nullopt;
  };
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (stream == nullptr) {
    return fail("cannot open " + file.string() + ": " + SDL_GetError());
  }
  if (!IMG_isPNG(stream)) {
    SDL_RWclose(stream);
    return fail(file.string() + " is not a PNG file");
  }
  const Surface loaded(IMG_LoadPNG_RW(stream));
  SDL_RWclose(stream);
  if (!loaded) {
    return fail("cannot read " + file.string() + ": " + IMG_GetError());
  }
  // Fixes the layout at three bytes in r, g, b order whatever the file's own format, as the copy
  // loop below assumes.
  const Surface rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) {
    return fail("cannot convert " + file.string() + ": " + SDL_GetError());
  }
  PngImage image;
  image.width = rgb->w;
  image.height = rgb->h;
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  SDL_LockSurface(rgb.get());
  for (int y = 0; y < image.height; ++y) {
    // Step by pitch, not width * 3, since SDL may pad rows.
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = row + size_t(x) * 3;
      image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = {p[0], p[1], p[2]};
    }
  }
  SDL_UnlockSurface(rgb.get());
  return image;
}

}  // namespace screen_test
