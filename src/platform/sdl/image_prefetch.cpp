/*
 * Decodes image files into ARGB8888 surfaces, shrinks them by repeated halving and can run that
 * work on background threads. MipLevelFor picks a level, Start queues the decode, and Take hands
 * over the result when given the same file and level, because that pair is the key of the job map.
 * The mutex guards the map, while the decoding itself runs without it.
 */
#include "platform/sdl/image_prefetch.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace engine::sdl {
namespace {

constexpr int kMaxLevel = 6;

// Halves an ARGB8888 surface, averaging each 2x2 block weighted by alpha so that transparent
// pixels do not darken the edges.
SDL_Surface* Halve(SDL_Surface* source) {
  // Odd sizes round down: a row of 5 pixels becomes 2 and its last pixel is not read. The lower
  // bound keeps a side of 1 from becoming 0.
  const int width = std::max(1, source->w / 2);
  const int height = std::max(1, source->h / 2);
  SDL_Surface* result =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (result == nullptr) {
    return nullptr;
  }
  const auto* pixels = static_cast<const uint8_t*>(source->pixels);
  for (int y = 0; y < height; ++y) {
    const auto* row0 =
        reinterpret_cast<const uint32_t*>(pixels + std::min(2 * y, source->h - 1) * source->pitch);
    const auto* row1 = reinterpret_cast<const uint32_t*>(
        pixels + std::min(2 * y + 1, source->h - 1) * source->pitch);
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(result->pixels) + y * result->pitch);
    for (int x = 0; x < width; ++x) {
      const int x0 = std::min(2 * x, source->w - 1);
      // The clamp matters when the source is one pixel wide: both columns are then column 0.
      const int x1 = std::min(2 * x + 1, source->w - 1);
      const std::array<uint32_t, 4> block{row0[x0], row0[x1], row1[x0], row1[x1]};
      uint32_t alpha = 0, red = 0, green = 0, blue = 0;
      for (uint32_t pixel : block) {
        const uint32_t a = pixel >> 24;
        alpha += a;
        red += ((pixel >> 16) & 0xFF) * a;
        green += ((pixel >> 8) & 0xFF) * a;
        blue += (pixel & 0xFF) * a;
      }
      // One opaque red pixel among three clear ones sums to alpha 255 and red 65025, giving red
      // 255 at alpha 63. Four clear pixels would divide by zero, hence the separate case.
      out[x] = alpha == 0 ? 0
                          : ((alpha / 4) << 24) | ((red / alpha) << 16) | ((green / alpha) << 8) |
                                (blue / alpha);
    }
  }
  return result;
}

uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
         uint32_t(bytes[3]);
}

}  // namespace

std::optional<std::pair<int, int>> ReadImageSize(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  int width = 0, height = 0;
  // A PNG stores its width and height big-endian at bytes 16 and 20, so 24 bytes are enough. A
  // shorter file fails the read and falls through to a full decode.
  if (stream.read(reinterpret_cast<char*>(header.data()), header.size()) && header[1] == 'P' &&
      header[2] == 'N' && header[3] == 'G') {
    width = int(BigEndian(&header[16]));
    height = int(BigEndian(&header[20]));
  } else if (SDL_Surface* surface = IMG_Load(file.string().c_str())) {
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  return std::make_pair(width, height);
}

int MipLevelFor(int source_width, int source_height, float width, float height) {
  int level = 0;
  while (level < kMaxLevel) {
    const int next_width = source_width >> (level + 1);
    const int next_height = source_height >> (level + 1);
    // For 1024x1024 drawn at 200x200, 512 and 256 pass but 128 is too small, so the level is 2.
    // Both sides must pass.
    if (next_width <= 0 || next_height <= 0 || float(next_width) < width ||
        float(next_height) < height) {
      break;
    }
    ++level;
  }
  return level;
}

SDL_Surface* DecodeImage(const std::filesystem::path& file, int level, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    if (error) {
      *error = IMG_GetError();
    }
    return nullptr;
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  for (int i = 0; surface != nullptr && i < level; ++i) {
    // The larger surface is freed as soon as its half exists. A failed halving leaves null, which
    // ends the loop and reports SDL's error.
    SDL_Surface* half = Halve(surface);
    SDL_FreeSurface(surface);
    surface = half;
  }
  if (surface == nullptr && error) {
    *error = SDL_GetError();
  }
  return surface;
}

ImagePrefetch::~ImagePrefetch() {
  std::lock_guard lock(mutex_);
  for (auto& [key, job] : jobs_) {
    // Waits for decodes still running, so destruction can block, then frees the surfaces nobody
    // took.
    if (SDL_Surface* surface = job.get()) {
      SDL_FreeSurface(surface);
    }
  }
}

void ImagePrefetch::Start(const std::filesystem::path& file, int level) {
  std::lock_guard lock(mutex_);
  auto key = std::make_pair(file.string(), level);
  if (jobs_.count(key) != 0) {
    return;
  }
  // The lambda copies the path because the job can outlive the caller's argument.
  jobs_.emplace(std::move(key), std::async(std::launch::async, [file, level] {
                  return DecodeImage(file, level, nullptr);
                }));
}

SDL_Surface* ImagePrefetch::Take(const std::filesystem::path& file, int level) {
  std::future<SDL_Surface*> job;
  {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(std::make_pair(file.string(), level));
    if (it == jobs_.end()) {
      return nullptr;
    }
    // Moving the future out under the lock makes this caller its only owner, and the wait happens
    // after unlocking so that Start and pending are not held up.
    job = std::move(it->second);
    jobs_.erase(it);
  }
  return job.get();
}

size_t ImagePrefetch::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace engine::sdl
