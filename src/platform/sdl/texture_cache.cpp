/*
 * Turns sprites into SDL textures reduced to suit the size they are drawn at, and keeps them for
 * reuse. Get looks up the source entry, makes sure the image size is known, picks a level and
 * loads it from the prefetcher or the decoder when no kept level will do. Entries in sources_
 * outlive their textures, so sizes and failures stay remembered and by_sprite_ can point straight
 * at them. EndFrame advances the frame counter that dates each use, and PrefetchSprites queues
 * decoding ahead of Get.
 */
#include "platform/sdl/texture_cache.hpp"

#include <algorithm>

#include "platform/engine/log.hpp"
#include "platform/engine/resources.hpp"

namespace engine::sdl {
namespace {

// Drawn frames a texture may go unused before it is released (about five seconds of drawing).
constexpr uint64_t kUnusedFrames = 300;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch)
    : renderer_(renderer), prefetch_(prefetch) {}

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
TextureCache::~TextureCache() {
  Clear();
}

// Drops the textures but keeps the sources, so pointers in by_sprite_ stay valid and a broken
// image is not tried again.
void TextureCache::Clear() {
  for (auto& [name, source] : sources_) {
    for (auto& [index, level] : source.levels) {
      SDL_DestroyTexture(level.texture);
    }
    source.levels.clear();
  }
}

size_t TextureCache::texture_count() const {
  size_t count = 0;
  for (const auto& [name, source] : sources_) {
    count += source.levels.size();
  }
  return count;
}

TextureCache::Source* TextureCache::SourceOf(const Sprite& sprite) {
  // The map is keyed by address, so a hit counts only if the path (or the name, without a file)
  // still matches; another sprite may now live at that address.
  auto it = by_sprite_.find(&sprite);
  if (it != by_sprite_.end() && it->second->path == sprite.file() &&
      (sprite.has_file() || it->second->name == sprite.name())) {
    return it->second;
  }
  // One texture per file, whichever handles name it; handles without a file by their name.
  const std::string key = sprite.has_file() ? sprite.file().string() : "?" + sprite.name();
  auto [entry, added] = sources_.try_emplace(key);
  Source& source = entry->second;
  if (added) {
    source.name = sprite.name();
    source.path = sprite.file();
    if (const std::optional<Vec2> size = sprite.pixel_size(); size && size->x > 0 && size->y > 0) {
      source.width = int(size->x);
      source.height = int(size->y);
      source.known = true;
    }
    if (source.path.empty()) {
      source.broken = true;
      Log::Warning("Sprite '" + sprite.name() + "' has no image file; it is drawn as a plain quad");
    }
  }
  // The pointer survives later insertions because unordered_map does not move its elements on a
  // rehash, and no source is ever erased.
  by_sprite_[&sprite] = &source;
  return &source;
}

bool TextureCache::ReadSize(Source& source) {
  // Tested before known: an image whose size was read but whose decoding failed has both flags set
  // and must count as broken.
  if (source.broken) {
    return false;
  }
  if (source.known) {
    return true;
  }
  if (const std::optional<std::pair<int, int>> size = ReadImageSize(source.path)) {
    source.width = size->first;
    source.height = size->second;
    source.known = true;
    return true;
  }
  source.broken = true;
  Log::Warning("Image " + source.path.string() + " could not be read; drawn as a plain quad");
  return false;
}

TextureCache::Level* TextureCache::Load(Source& source, int level) {
  SDL_Surface* surface = prefetch_ ? prefetch_->Take(source.path, level) : nullptr;
  std::string error;
  if (surface == nullptr) {
    surface = DecodeImage(source.path, level, &error);
  }
  if (surface == nullptr) {
    source.broken = true;
    Log::Warning("Image " + source.path.string() + " could not be decoded (" + error +
                 "); drawn as a plain quad");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // Width and height are copied before the surface is freed; they are those of the reduced image,
  // not of the file.
  Level result{texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  // Unlike a failed decode this does not mark the source broken, so the next Get tries again.
  if (texture == nullptr) {
    Log::Warning(std::string("Could not make a texture for ") + source.path.string() + ": " +
                 SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return &(source.levels[level] = result);
}

std::optional<Vec2> TextureCache::SourceSize(const Sprite& sprite) {
  Source* source = SourceOf(sprite);
  if (!ReadSize(*source)) {
    return std::nullopt;
  }
  return Vec2{float(source->width), float(source->height)};
}

std::optional<TextureView> TextureCache::Get(const Sprite& sprite, float width, float height) {
  Source* source = SourceOf(sprite);
  if (!ReadSize(*source)) {
    return std::nullopt;
  }
  const int wanted = MipLevelFor(source->width, source->height, width, height);
  // A finer level already made serves as well (a card growing in does not reload every frame).
  Level* use = nullptr;
  // Levels run from fine to coarse, so the last match is the smallest texture that is still fine
  // enough. With levels 0 and 3 kept and 2 wanted, level 0 is used; with just 3 kept, level 2 is
  // loaded.
  for (auto& [index, level] : source->levels) {
    if (index <= wanted) {
      use = &level;
    }
  }
  if (use == nullptr) {
    use = Load(*source, wanted);
  }
  if (use == nullptr) {
    return std::nullopt;
  }
  use->last_used = frame_;
  return TextureView{use->texture, use->width, use->height};
}

void TextureCache::EndFrame() {
  ++frame_;
  // Sweeping every 60th frame means a level goes 301 to 360 frames after its last use: one last
  // used in frame 60 is exactly 300 old at frame 360, stays, and goes at 420.
  if (frame_ % 60 != 0) {
    return;
  }
  for (auto& [name, source] : sources_) {
    std::erase_if(source.levels, [&](auto& entry) {
      if (frame_ - entry.second.last_used <= kUnusedFrames) {
        return false;
      }
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
  }
}

}  // namespace engine::sdl

namespace engine::sdl {

void PrefetchSprites(const DrawList& list, ImagePrefetch& prefetch) {
  for (const DrawCommand& command : list.commands) {
    if (command.kind != DrawKind::kSprite || command.sprite == nullptr ||
        !command.sprite->has_file()) {
      continue;
    }
    std::optional<std::pair<int, int>> size;
    if (const std::optional<Vec2> known = command.sprite->pixel_size()) {
      size = std::make_pair(int(known->x), int(known->y));
    } else {
      size = ReadImageSize(command.sprite->file());
    }
    if (!size) {
      continue;
    }
    // Uses the same level choice as Get, because Load asks the prefetcher for an exact path and
    // level.
    prefetch.Start(
        command.sprite->file(),
        MipLevelFor(size->first, size->second, command.target.width, command.target.height));
  }
}

}  // namespace engine::sdl
