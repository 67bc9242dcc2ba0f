// What the front end's image tests share: the game's own art by its path below sprites/, and
// SDL surfaces that free themselves, read pixel by pixel.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/resources.hpp"

namespace engine::sdl::test_images {

inline std::shared_ptr<Sprite> Art(const std::string& file) {
  return std::make_shared<Sprite>(
      file, std::filesystem::path(VELMORA_SOURCE_ASSETS_DIR) / "sprites" / file);
}

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// A pixel of a 32-bit surface.
inline uint32_t At(const SDL_Surface& surface, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                           y * surface.pitch)[x];
}

}  // namespace engine::sdl::test_images
