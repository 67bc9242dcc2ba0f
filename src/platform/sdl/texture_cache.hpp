// Textures of sprites (from the sprite's image file), made only for what is drawn and at about the
// size it is drawn: an image shown much smaller than its file is halved (box filter) until it is
// less than twice the shown size, then stretched smoothly. A sprite drawn at the same size two
// frames running gets a texture of exactly that size, so it is copied without stretching (much
// cheaper in software, and exact when only part of it is redrawn). That keeps small cards
// crisp, blits cheap and memory low. Textures of sprites no longer shown are released: after a
// while, and at once past a megabyte of them.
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
  bool opaque = false;  // every pixel fully opaque
  // Stretched from another size for now: the next frame at this size gets its own texture.
  bool provisional = false;
};

class TextureCache {
 public:
  // `prefetch` (optional) holds images decoded ahead of time.
  explicit TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's texture for drawing over `width` x `height` pixels; null when it has no image.
  // A texture of exactly the rounded size, once the sprite kept that size since the last frame.
  std::optional<TextureView> Get(const Sprite& sprite, float width, float height);
  // The sprite is on screen at that size though maybe not drawn this frame: the texture it is
  // drawn with stays.
  void Keep(const Sprite& sprite, float width, float height);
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
    bool opaque = false;
    uint64_t last_used = 0;
  };
  using Size = std::pair<int, int>;
  struct Source {
    std::string name;
    std::filesystem::path path;
    int width = 0;
    int height = 0;
    bool known = false;              // size read
    bool broken = false;             // no file, or it did not decode
    std::map<int, Level> levels;     // by number of halvings
    std::map<Size, Level> exact;     // stretched once to a size it is drawn at
    std::map<Size, uint64_t> asked;  // sizes asked for, and the frame they were last asked in
    uint64_t kept = 0;               // the last frame it was on screen
    bool exact_failed = false;       // no texture of a size of its own could be made
  };

  Source* SourceOf(const Sprite& sprite);
  bool ReadSize(Source& source);
  Level* Load(Source& source, int level);
  Level* Prefetched(Source& source, int level, Size size);
  std::optional<Level> MakeLevel(const Source& source, SDL_Surface* surface);
  Level* MadeLevel(Source& source, float width, float height);
  Level* MipLevel(Source& source, float width, float height);
  Level* Exact(Source& source, Level& from, Size size);
  void Release(Source& source);
  void ReleaseHidden(size_t excess);
  // Bookkeeping of the bytes held and of those in the frame being drawn.
  Level* Kept(Level& level) {
    Added(level);
    return &level;
  }
  void Added(Level& level);
  void Touch(Level& level);
  void Destroy(const Level& level);

  SDL_Renderer* renderer_;
  ImagePrefetch* prefetch_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<const Sprite*, Source*> by_sprite_;
  uint64_t frame_ = 0;
  size_t total_bytes_ = 0;  // of every texture
  size_t shown_bytes_ = 0;  // of the textures used in the frame being drawn
};

// Starts decoding every sprite image of a draw list at the size it is drawn.
void PrefetchSprites(const DrawList& list, ImagePrefetch& prefetch);

}  // namespace engine::sdl
