#include "platform/sdl/image_prefetch.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kMaxLevel = 6;

// Halves an ARGB8888 surface, averaging each 2x2 block weighted by alpha so that transparent
// pixels do not darken the edges.
SDL_Surface* Halve(SDL_Surface* source) {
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
    if (next_width <= 0 || next_height <= 0 || float(next_width) < width ||
        float(next_height) < height) {
      break;
    }
    ++level;
  }
  return level;
}

bool IsOpaque(const SDL_Surface& surface) {
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
    return false;
  }
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] >> 24) != 0xFF) {
        return false;
      }
    }
  }
  return true;
}

SDL_Surface* Resize(const SDL_Surface& source, int width, int height) {
  SDL_Surface* result =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (result == nullptr || source.w <= 0 || source.h <= 0) {
    return result;
  }
  // For each output column (and row): the two source pixels it lies between, pixel centres on
  // pixel centres, and the second one's weight out of 256.
  struct Tap {
    int first, second;
    uint32_t weight;
  };
  auto taps = [](int from, int to) {
    std::vector<Tap> result(size_t(std::max(to, 0)));
    const float scale = float(from) / float(to);
    for (int i = 0; i < to; ++i) {
      const float at = std::clamp((float(i) + 0.5f) * scale - 0.5f, 0.0f, float(from - 1));
      const int first = int(at);
      result[size_t(i)] = {first, std::min(first + 1, from - 1),
                           uint32_t(std::lround((at - float(first)) * 256.0f))};
    }
    return result;
  };
  const std::vector<Tap> columns = taps(source.w, width);
  const std::vector<Tap> rows = taps(source.h, height);
  const bool opaque = IsOpaque(source);
  const auto* pixels = static_cast<const uint8_t*>(source.pixels);
  for (int y = 0; y < height; ++y) {
    const Tap& row = rows[size_t(y)];
    const auto* top = reinterpret_cast<const uint32_t*>(pixels + row.first * source.pitch);
    const auto* bottom = reinterpret_cast<const uint32_t*>(pixels + row.second * source.pitch);
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(result->pixels) + y * result->pitch);
    for (int x = 0; x < width; ++x) {
      const Tap& column = columns[size_t(x)];
      const std::array<uint32_t, 4> pixel{top[column.first], top[column.second],
                                          bottom[column.first], bottom[column.second]};
      const std::array<uint64_t, 4> weight{uint64_t(256 - column.weight) * (256 - row.weight),
                                           uint64_t(column.weight) * (256 - row.weight),
                                           uint64_t(256 - column.weight) * row.weight,
                                           uint64_t(column.weight) * row.weight};
      // Each colour counts by its pixel's alpha, so transparent pixels do not darken edges;
      // opaque images skip the division.
      uint64_t alpha = 0, red = 0, green = 0, blue = 0;
      for (size_t i = 0; i < 4; ++i) {
        const uint64_t share = opaque ? weight[i] : weight[i] * (pixel[i] >> 24);
        alpha += weight[i] * (pixel[i] >> 24);
        red += ((pixel[i] >> 16) & 0xFF) * share;
        green += ((pixel[i] >> 8) & 0xFF) * share;
        blue += (pixel[i] & 0xFF) * share;
      }
      if (opaque) {
        out[x] = 0xFF000000u | uint32_t((red + 32768) >> 16) << 16 |
                 uint32_t((green + 32768) >> 16) << 8 | uint32_t((blue + 32768) >> 16);
      } else if (alpha == 0) {
        out[x] = 0;
      } else {
        out[x] = uint32_t((alpha + 32768) >> 16) << 24 | uint32_t((red + alpha / 2) / alpha) << 16 |
                 uint32_t((green + alpha / 2) / alpha) << 8 | uint32_t((blue + alpha / 2) / alpha);
      }
    }
  }
  return result;
}

SDL_Surface* DecodeImage(const std::filesystem::path& file, int level, std::string* error,
                         int width, int height) {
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
    SDL_Surface* half = Halve(surface);
    SDL_FreeSurface(surface);
    surface = half;
  }
  if (surface != nullptr && width > 0 && height > 0 &&
      (surface->w != width || surface->h != height)) {
    SDL_Surface* resized = Resize(*surface, width, height);
    SDL_FreeSurface(surface);
    surface = resized;
  }
  if (surface == nullptr && error) {
    *error = SDL_GetError();
  }
  return surface;
}

ImagePrefetch::~ImagePrefetch() {
  std::lock_guard lock(mutex_);
  for (auto& [key, job] : jobs_) {
    if (SDL_Surface* surface = job.get()) {
      SDL_FreeSurface(surface);
    }
  }
}

void ImagePrefetch::Start(const std::filesystem::path& file, int level, int width, int height) {
  std::lock_guard lock(mutex_);
  Key key{file.string(), level, width, height};
  if (jobs_.count(key) != 0) {
    return;
  }
  // A few decode at a time: each holds its image at full size twice (as read and converted)
  // until it is shrunk to its drawn size, and a scene starts with a score of images.
  jobs_.emplace(std::move(key),
                std::async(std::launch::async, [this, file, level, width, height] {
                  decoders_.acquire();
                  SDL_Surface* surface = DecodeImage(file, level, nullptr, width, height);
                  decoders_.release();
                  return surface;
                }));
}

SDL_Surface* ImagePrefetch::Take(const std::filesystem::path& file, int level, int width,
                                 int height) {
  std::future<SDL_Surface*> job;
  {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(Key{file.string(), level, width, height});
    if (it == jobs_.end()) {
      return nullptr;
    }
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
