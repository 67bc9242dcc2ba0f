#include "platform/sdl/texture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/resources.hpp"

namespace engine::sdl {
namespace {

// Drawn frames a texture may go unused before it is released (about five seconds of drawing),
// or, when another texture of its image is used instead, before it goes anyway.
constexpr uint64_t kUnusedFrames = 300;
constexpr uint64_t kSupersededFrames = 30;
// Drawn frames between looks for textures to release.
constexpr uint64_t kReleaseEvery = 30;
// Textures out of sight are kept up to this much, the least recently drawn going first: a
// screen that is gone for good (the title under the lobby) does not stay in memory until five
// seconds of drawing have passed, and small things that come and go keep theirs.
constexpr size_t kHiddenBytes = size_t(1) << 20;

size_t BytesOf(int width, int height) {
  return size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ImagePrefetch* prefetch)
    : renderer_(renderer), prefetch_(prefetch) {}

// Must run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
TextureCache::~TextureCache() {
  Clear();
}

void TextureCache::Clear() {
  for (auto& [name, source] : sources_) {
    for (auto& [index, level] : source.levels) {
      Destroy(level);
    }
    for (auto& [size, level] : source.exact) {
      Destroy(level);
    }
    source.levels.clear();
    source.exact.clear();
  }
}

void TextureCache::Added(Level& level) {
  total_bytes_ += BytesOf(level.width, level.height);
  shown_bytes_ += BytesOf(level.width, level.height);
}

void TextureCache::Touch(Level& level) {
  if (level.last_used != frame_) {
    level.last_used = frame_;
    shown_bytes_ += BytesOf(level.width, level.height);
  }
}

void TextureCache::Destroy(const Level& level) {
  SDL_DestroyTexture(level.texture);
  const size_t bytes = BytesOf(level.width, level.height);
  total_bytes_ -= std::min(total_bytes_, bytes);
  if (level.last_used == frame_) {
    shown_bytes_ -= std::min(shown_bytes_, bytes);
  }
}

size_t TextureCache::texture_count() const {
  size_t count = 0;
  for (const auto& [name, source] : sources_) {
    count += source.levels.size() + source.exact.size();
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
  SDL_Surface* surface = prefetch_ ? prefetch_->Take(source.path, {level, 0, 0}) : nullptr;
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
  std::optional<Level> made = MakeLevel(source, surface);
  return made ? Kept(source.levels[level] = *made) : nullptr;
}

// A texture decoded ahead at exactly the size it is drawn (the start scene's sprites).
TextureCache::Level* TextureCache::Prefetched(Source& source, int level, Size size) {
  SDL_Surface* surface =
      prefetch_ ? prefetch_->Take(source.path, {level, size.first, size.second}) : nullptr;
  if (surface == nullptr) {
    return nullptr;
  }
  std::optional<Level> made = MakeLevel(source, surface);
  return made ? Kept(source.exact[size] = *made) : nullptr;
}

std::optional<TextureCache::Level> TextureCache::MakeLevel(const Source& source,
                                                           SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Level result{texture, surface->w, surface->h, IsOpaque(*surface), frame_};
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    Log::Warning(std::string("Could not make a texture for ") + source.path.string() + ": " +
                 SDL_GetError());
    return std::nullopt;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return result;
}

std::optional<Vec2> TextureCache::SourceSize(const Sprite& sprite) {
  Source* source = SourceOf(sprite);
  if (!ReadSize(*source)) {
    return std::nullopt;
  }
  return Vec2{float(source->width), float(source->height)};
}

// The level made for drawing at that size, if any: a finer one serves as well (a card growing
// in does not reload every frame).
TextureCache::Level* TextureCache::MadeLevel(Source& source, float width, float height) {
  const int wanted = MipLevelFor(source.width, source.height, width, height);
  Level* use = nullptr;
  for (auto& [index, level] : source.levels) {
    if (index <= wanted) {
      use = &level;
    }
  }
  return use;
}

TextureCache::Level* TextureCache::MipLevel(Source& source, float width, float height) {
  Level* made = MadeLevel(source, width, height);
  return made != nullptr ? made
                         : Load(source, MipLevelFor(source.width, source.height, width, height));
}

// Stretches `from` once into a texture of `size`, through the renderer itself.
TextureCache::Level* TextureCache::Exact(Source& source, Level& from, Size size) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, size.first, size.second);
  if (texture == nullptr) {
    return nullptr;
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(from.texture, 255);
  if (SDL_SetRenderTarget(renderer_, texture) != 0 ||
      SDL_RenderCopy(renderer_, from.texture, nullptr, nullptr) != 0) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetRenderTarget(renderer_, target);
  return Kept(source.exact[size] = Level{texture, size.first, size.second, from.opaque, frame_});
}

std::optional<TextureView> TextureCache::Get(const Sprite& sprite, float width, float height) {
  Source* source = SourceOf(sprite);
  if (!ReadSize(*source)) {
    return std::nullopt;
  }
  source->kept = frame_;
  const Size size{int(std::lround(width)), int(std::lround(height))};
  Level* use = nullptr;
  bool provisional = false;
  if (auto it = source->exact.find(size); it != source->exact.end()) {
    use = &it->second;
  } else if (Level* prefetched = Prefetched(
                 *source, MipLevelFor(source->width, source->height, width, height), size)) {
    use = prefetched;
  } else {
    use = MipLevel(*source, width, height);
    // Drawn at this size last frame too: worth a texture of its own.
    auto [asked, added] = source->asked.try_emplace(size, frame_);
    const bool steady = !added && asked->second + 1 >= frame_;
    asked->second = frame_;
    const bool stretched = use != nullptr && size.first > 0 && size.second > 0 &&
                           (size.first != use->width || size.second != use->height);
    if (stretched && steady && !source->exact_failed) {
      if (Level* exact = Exact(*source, *use, size)) {
        use = exact;
      } else {
        source->exact_failed = true;
      }
    }
    provisional = stretched && use->width != size.first && !source->exact_failed;
  }
  if (use == nullptr) {
    return std::nullopt;
  }
  Touch(*use);
  return TextureView{use->texture, use->width, use->height, use->opaque, provisional};
}

void TextureCache::Keep(const Sprite& sprite, float width, float height) {
  auto it = by_sprite_.find(&sprite);
  if (it == by_sprite_.end()) {
    return;
  }
  Source& source = *it->second;
  source.kept = frame_;
  // The texture it is drawn with when next drawn: its own size's, else the level Get uses.
  const Size size{int(std::lround(width)), int(std::lround(height))};
  if (auto exact = source.exact.find(size); exact != source.exact.end()) {
    Touch(exact->second);
    return;
  }
  if (Level* made = MadeLevel(source, width, height)) {
    Touch(*made);
  }
}

// Textures neither drawn nor on screen for a while go; sooner when their image is still on
// screen through another texture (a stretched level once it has one of its drawn size).
void TextureCache::Release(Source& source) {
  const bool shown = frame_ - source.kept <= 1;
  auto stale = [&](const Level& level) {
    const uint64_t unused = frame_ - level.last_used;
    if (unused <= (shown ? kSupersededFrames : kUnusedFrames)) {
      return false;
    }
    Destroy(level);
    return true;
  };
  std::erase_if(source.levels, [&](auto& entry) { return stale(entry.second); });
  std::erase_if(source.exact, [&](auto& entry) { return stale(entry.second); });
  std::erase_if(source.asked, [&](auto& entry) { return frame_ - entry.second > 1; });
}

void TextureCache::EndFrame() {
  const size_t hidden = total_bytes_ - std::min(total_bytes_, shown_bytes_);
  if (hidden > kHiddenBytes) {
    ReleaseHidden(hidden - kHiddenBytes);
  }
  ++frame_;
  shown_bytes_ = 0;
  if (frame_ % kReleaseEvery != 0) {
    return;
  }
  for (auto& [name, source] : sources_) {
    Release(source);
  }
}

// Releases textures not used in the frame just drawn, the least recently used first, until at
// least `excess` bytes are gone.
void TextureCache::ReleaseHidden(size_t excess) {
  struct Hidden {
    uint64_t last_used;
    size_t bytes;
    Source* source;
    std::optional<int> level;  // else an exact size
    Size size;
  };
  std::vector<Hidden> hidden;
  for (auto& [name, source] : sources_) {
    for (auto& [index, level] : source.levels) {
      if (level.last_used != frame_) {
        hidden.push_back({level.last_used, BytesOf(level.width, level.height), &source, index, {}});
      }
    }
    for (auto& [size, level] : source.exact) {
      if (level.last_used != frame_) {
        hidden.push_back(
            {level.last_used, BytesOf(level.width, level.height), &source, std::nullopt, size});
      }
    }
  }
  // Of those out of sight equally long, the largest go first.
  std::sort(hidden.begin(), hidden.end(), [](const Hidden& a, const Hidden& b) {
    return a.last_used != b.last_used ? a.last_used < b.last_used : a.bytes > b.bytes;
  });
  size_t released = 0;
  for (const Hidden& each : hidden) {
    if (released >= excess) {
      break;
    }
    const Level& level =
        each.level ? each.source->levels.at(*each.level) : each.source->exact.at(each.size);
    released += each.bytes;
    Destroy(level);
    if (each.level) {
      each.source->levels.erase(*each.level);
    } else {
      each.source->exact.erase(each.size);
    }
  }
}

}  // namespace engine::sdl

namespace engine::sdl {

void PrefetchSprites(const DrawList& list, ImagePrefetch& prefetch) {
  // Every size an image is drawn at comes from one decode of its file.
  struct Wanted {
    int64_t pixels = 0;
    std::vector<DecodeTarget> targets;
  };
  std::map<std::filesystem::path, Wanted> wanted;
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
    const DecodeTarget target{
        MipLevelFor(size->first, size->second, command.target.width, command.target.height),
        int(std::lround(command.target.width)), int(std::lround(command.target.height))};
    Wanted& file = wanted[command.sprite->file()];
    file.pixels = int64_t(size->first) * size->second;
    if (std::find(file.targets.begin(), file.targets.end(), target) == file.targets.end()) {
      file.targets.push_back(target);
    }
  }
  // The largest first: they take longest, and none is left decoding while the small ones wait
  // to be drawn.
  std::vector<std::pair<const std::filesystem::path*, Wanted*>> order;
  for (auto& [file, each] : wanted) {
    order.emplace_back(&file, &each);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.second->pixels > b.second->pixels;
  });
  for (auto& [file, each] : order) {
    prefetch.Start(*file, std::move(each->targets));
  }
}

}  // namespace engine::sdl
