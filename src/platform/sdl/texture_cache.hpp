// Textures of sprites (from the sprite's image file), made only for what is drawn and at about the
// size it is drawn: an image shown much smaller than its file is halved (box filter) until it is
// less than twice the shown size, then stretched smoothly. That keeps small cards crisp, blits
// cheap and memory low. Textures not drawn for a while are released.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/math.hpp"
#include "platform/engine/render/draw_list.hpp"
#include "platform/sdl/image_prefetch.hpp"

namespace engine {
class Sprite;
}

namespace engine::sdl {

struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  // `prefetch` (optional) holds images decoded ahead of time.
  explicit TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's texture for drawing over `width` x `height` pixels; null when it has no image.
  std::optional<TextureView> Get(const Sprite& sprite, float width, float height);
  // The size of the sprite's image file in pixels, read from its header.
  std::optional<Vec2> SourceSize(const Sprite& sprite);

  // Called once per drawn frame: releases textures that were not drawn for a while.
  void EndFrame();
  void Clear();
  size_t texture_count() const;

 private:
  struct Level {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t last_used = 0;
  };
  struct Source {
    std::string name;
    std::filesystem::path path;
    int width = 0;
    int height = 0;
    bool known = false;           // size read
    bool broken = false;          // no file, or it did not decode
    std::map<int, Level> levels;  // by number of halvings
  };

  Source* SourceOf(const Sprite& sprite);
  bool ReadSize(Source& source);
  Level* Load(Source& source, int level);

  SDL_Renderer* renderer_;
  ImagePrefetch* prefetch_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<const Sprite*, Source*> by_sprite_;
  uint64_t frame_ = 0;
};

// Starts decoding every sprite image of a draw list at the size it is drawn.
void PrefetchSprites(const DrawList& list, ImagePrefetch& prefetch);

}  // namespace engine::sdl
