#include "platform/sdl/image_prefetch.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kMaxLevel = 6;

// The pixel layouts read as they are: ARGB8888, and what SDL_image decodes our PNGs to, RGBA
// files to ABGR8888 (red and blue where ARGB8888 has blue and red) and opaque RGB files to
// RGB24 (three bytes, red first). The first step that writes a new surface reads them as
// ARGB8888 on the way, so no whole copy is converted first.
enum class Layout { kArgb, kAbgr, kRgb };

std::optional<Layout> LayoutOf(const SDL_Surface& surface) {
  switch (surface.format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
      return Layout::kArgb;
    case SDL_PIXELFORMAT_ABGR8888:
      return Layout::kAbgr;
    case SDL_PIXELFORMAT_RGB24:
      return Layout::kRgb;
    default:
      return std::nullopt;
  }
}

template <Layout kLayout>
uint32_t ArgbAt(const uint8_t* row, int x) {
  if constexpr (kLayout == Layout::kRgb) {
    const uint8_t* pixel = row + 3 * x;
    return 0xFF000000u | uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2];
  } else {
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    if constexpr (kLayout == Layout::kAbgr) {
      return (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
    return pixel;
  }
}

// Runs `work.template operator()<layout>()` for the surface's layout (ARGB8888 when unknown).
template <class Work>
auto ForLayout(const SDL_Surface& surface, Work&& work) {
  switch (LayoutOf(surface).value_or(Layout::kArgb)) {
    case Layout::kAbgr:
      return work.template operator()<Layout::kAbgr>();
    case Layout::kRgb:
      return work.template operator()<Layout::kRgb>();
    case Layout::kArgb:
      break;
  }
  return work.template operator()<Layout::kArgb>();
}

const uint8_t* Row(const SDL_Surface& surface, int y) {
  return static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
}

uint32_t* Row(SDL_Surface& surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
}

// Halves a surface into ARGB8888, averaging each 2x2 block weighted by alpha so that
// transparent pixels do not darken the edges.
template <Layout kLayout>
SDL_Surface* Halve(const SDL_Surface& source) {
  const int width = std::max(1, source.w / 2);
  const int height = std::max(1, source.h / 2);
  SDL_Surface* result =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (result == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    const uint8_t* row0 = Row(source, std::min(2 * y, source.h - 1));
    const uint8_t* row1 = Row(source, std::min(2 * y + 1, source.h - 1));
    uint32_t* out = Row(*result, y);
    for (int x = 0; x < width; ++x) {
      const int x0 = std::min(2 * x, source.w - 1);
      const int x1 = std::min(2 * x + 1, source.w - 1);
      const std::array<uint32_t, 4> block{ArgbAt<kLayout>(row0, x0), ArgbAt<kLayout>(row0, x1),
                                          ArgbAt<kLayout>(row1, x0), ArgbAt<kLayout>(row1, x1)};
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

SDL_Surface* Halve(const SDL_Surface& source) {
  return ForLayout(source, [&]<Layout kLayout>() { return Halve<kLayout>(source); });
}

template <Layout kLayout>
bool OpaqueIn(const SDL_Surface& surface) {
  if constexpr (kLayout == Layout::kRgb) {
    return true;
  }
  for (int y = 0; y < surface.h; ++y) {
    const uint8_t* row = Row(surface, y);
    for (int x = 0; x < surface.w; ++x) {
      if ((ArgbAt<kLayout>(row, x) >> 24) != 0xFF) {
        return false;
      }
    }
  }
  return true;
}

// A copy in ARGB8888, whatever the surface's format.
SDL_Surface* ArgbCopy(SDL_Surface& surface) {
  return SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

bool Resized(const DecodeTarget& target, const SDL_Surface& level) {
  return target.width > 0 && target.height > 0 &&
         (level.w != target.width || level.h != target.height);
}

// The picture each target asks for, from `surface` (owned; freed here) at level 0. Targets are
// served level by level, halving as they go: each halving is made before the level it comes
// from is handed out or freed, and a level is handed out as it is (not copied) to the last
// target that wants it unstretched.
std::vector<SDL_Surface*> MakeTargets(SDL_Surface* surface,
                                      const std::vector<DecodeTarget>& targets) {
  std::vector<SDL_Surface*> made(targets.size(), nullptr);
  int deepest = 0;
  for (const DecodeTarget& target : targets) {
    deepest = std::max(deepest, std::clamp(target.level, 0, kMaxLevel));
  }
  for (int level = 0; surface != nullptr && level <= deepest; ++level) {
    std::optional<size_t> takes_level;
    for (size_t i = 0; i < targets.size(); ++i) {
      if (std::clamp(targets[i].level, 0, kMaxLevel) != level) {
        continue;
      }
      if (Resized(targets[i], *surface)) {
        made[i] = Resize(*surface, targets[i].width, targets[i].height);
      } else if (takes_level) {
        made[i] = ArgbCopy(*surface);
      } else {
        takes_level = i;
      }
    }
    SDL_Surface* next = level < deepest ? Halve(*surface) : nullptr;
    if (takes_level && LayoutOf(*surface) == Layout::kArgb) {
      made[*takes_level] = surface;
    } else {
      if (takes_level) {
        made[*takes_level] = ArgbCopy(*surface);
      }
      SDL_FreeSurface(surface);
    }
    surface = next;
  }
  if (surface != nullptr) {
    SDL_FreeSurface(surface);
  }
  return made;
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

bool IsOpaque(const SDL_Surface& surface) {
  if (!LayoutOf(surface)) {
    return false;
  }
  return ForLayout(surface, [&]<Layout kLayout>() { return OpaqueIn<kLayout>(surface); });
}

namespace {

// One output pixel from the four source pixels around it and their weights (out of 65536 in
// all).
template <bool kOpaque>
[[gnu::always_inline]] inline uint32_t Blend(const std::array<uint32_t, 4>& pixel,
                                             const std::array<uint64_t, 4>& weight) {
  uint64_t alpha = 0, red = 0, green = 0, blue = 0;
  for (size_t i = 0; i < 4; ++i) {
    // Each colour counts by its pixel's alpha, so transparent pixels do not darken edges;
    // opaque images skip the division.
    const uint64_t share = kOpaque ? weight[i] : weight[i] * (pixel[i] >> 24);
    alpha += weight[i] * (pixel[i] >> 24);
    red += ((pixel[i] >> 16) & 0xFF) * share;
    green += ((pixel[i] >> 8) & 0xFF) * share;
    blue += (pixel[i] & 0xFF) * share;
  }
  if constexpr (kOpaque) {
    return 0xFF000000u | uint32_t((red + 32768) >> 16) << 16 |
           uint32_t((green + 32768) >> 16) << 8 | uint32_t((blue + 32768) >> 16);
  }
  if (alpha == 0) {
    return 0;
  }
  return uint32_t((alpha + 32768) >> 16) << 24 | uint32_t((red + alpha / 2) / alpha) << 16 |
         uint32_t((green + alpha / 2) / alpha) << 8 | uint32_t((blue + alpha / 2) / alpha);
}

// For each output column (and row): the two source pixels it lies between, pixel centres on
// pixel centres, and the second one's weight out of 256.
struct Tap {
  int first, second;
  uint32_t weight;
};

std::vector<Tap> Taps(int from, int to) {
  std::vector<Tap> result(size_t(std::max(to, 0)));
  const float scale = float(from) / float(to);
  for (int i = 0; i < to; ++i) {
    const float at = std::clamp((float(i) + 0.5f) * scale - 0.5f, 0.0f, float(from - 1));
    const int first = int(at);
    result[size_t(i)] = {first, std::min(first + 1, from - 1),
                         uint32_t(std::lround((at - float(first)) * 256.0f))};
  }
  return result;
}

template <Layout kLayout, bool kOpaque>
void Stretch(const SDL_Surface& source, SDL_Surface& result) {
  const std::vector<Tap> columns = Taps(source.w, result.w);
  const std::vector<Tap> rows = Taps(source.h, result.h);
  for (int y = 0; y < result.h; ++y) {
    const Tap& row = rows[size_t(y)];
    const uint8_t* top = Row(source, row.first);
    const uint8_t* bottom = Row(source, row.second);
    uint32_t* out = Row(result, y);
    for (int x = 0; x < result.w; ++x) {
      const Tap& column = columns[size_t(x)];
      out[x] = Blend<kOpaque>(
          {ArgbAt<kLayout>(top, column.first), ArgbAt<kLayout>(top, column.second),
           ArgbAt<kLayout>(bottom, column.first), ArgbAt<kLayout>(bottom, column.second)},
          {uint64_t(256 - column.weight) * (256 - row.weight),
           uint64_t(column.weight) * (256 - row.weight), uint64_t(256 - column.weight) * row.weight,
           uint64_t(column.weight) * row.weight});
    }
  }
}

template <Layout kLayout>
SDL_Surface* Resize(const SDL_Surface& source, int width, int height) {
  SDL_Surface* result =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (result == nullptr || source.w <= 0 || source.h <= 0) {
    return result;
  }
  if (OpaqueIn<kLayout>(source)) {
    Stretch<kLayout, true>(source, *result);
  } else {
    Stretch<kLayout, false>(source, *result);
  }
  return result;
}

}  // namespace

SDL_Surface* Resize(const SDL_Surface& source, int width, int height) {
  return ForLayout(source,
                   [&]<Layout kLayout>() { return Resize<kLayout>(source, width, height); });
}

std::vector<SDL_Surface*> DecodeImage(const std::filesystem::path& file,
                                      const std::vector<DecodeTarget>& targets,
                                      std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    if (error) {
      *error = IMG_GetError();
    }
    return {};
  }
  // Layouts read as they are are used as decoded; others (palettes, grey) are made ARGB8888
  // first.
  if (!LayoutOf(*loaded)) {
    SDL_Surface* converted = ArgbCopy(*loaded);
    SDL_FreeSurface(loaded);
    loaded = converted;
  }
  std::vector<SDL_Surface*> made = MakeTargets(loaded, targets);
  if (std::find(made.begin(), made.end(), nullptr) != made.end()) {
    if (error) {
      *error = SDL_GetError();
    }
    for (SDL_Surface* surface : made) {
      SDL_FreeSurface(surface);
    }
    return {};
  }
  return made;
}

SDL_Surface* DecodeImage(const std::filesystem::path& file, int level, std::string* error,
                         int width, int height) {
  const std::vector<SDL_Surface*> made = DecodeImage(file, {{level, width, height}}, error);
  return made.empty() ? nullptr : made.front();
}

ImagePrefetch::~ImagePrefetch() {
  Clear();
}

void ImagePrefetch::Start(const std::filesystem::path& file, std::vector<DecodeTarget> targets) {
  std::lock_guard lock(mutex_);
  auto [entry, added] = jobs_.try_emplace(file.string());
  if (!added) {
    return;
  }
  auto job = std::make_shared<Job>();
  job->targets = std::move(targets);
  job->surfaces.assign(job->targets.size(), nullptr);
  // The decode holds the job by a plain pointer (the job holding the decode's future, a
  // shared one would keep both alive for good): the job is only dropped once it is done.
  Job* decoding = job.get();
  job->done = std::async(std::launch::async, [this, file, decoding] {
                decoders_.acquire();
                std::vector<SDL_Surface*> made = DecodeImage(file, decoding->targets, nullptr);
                decoders_.release();
                // Not one of SDL's threads: what SDL keeps for it (the text of a decoding
                // error) is not freed when it ends.
                SDL_TLSCleanup();
                std::lock_guard done_lock(mutex_);
                if (!made.empty()) {
                  decoding->surfaces = std::move(made);
                }
              }).share();
  entry->second = std::move(job);
}

SDL_Surface* ImagePrefetch::Take(const std::filesystem::path& file, const DecodeTarget& target) {
  std::shared_ptr<Job> job;
  {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(file.string());
    if (it == jobs_.end() || std::find(it->second->targets.begin(), it->second->targets.end(),
                                       target) == it->second->targets.end()) {
      return nullptr;
    }
    job = it->second;
  }
  job->done.wait();
  std::lock_guard lock(mutex_);
  SDL_Surface* surface = nullptr;
  for (size_t i = 0; i < job->targets.size(); ++i) {
    if (job->targets[i] == target && job->surfaces[i] != nullptr) {
      std::swap(surface, job->surfaces[i]);
      break;
    }
  }
  if (std::find_if(job->surfaces.begin(), job->surfaces.end(),
                   [](SDL_Surface* left) { return left != nullptr; }) == job->surfaces.end()) {
    jobs_.erase(file.string());
  }
  return surface;
}

size_t ImagePrefetch::pending() const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  for (const auto& [file, job] : jobs_) {
    for (SDL_Surface* surface : job->surfaces) {
      count += surface != nullptr ? 1 : 0;
    }
  }
  return count;
}

void ImagePrefetch::Clear() {
  std::map<std::string, std::shared_ptr<Job>> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
  }
  for (auto& [file, job] : jobs) {
    job->done.wait();
    for (SDL_Surface* surface : job->surfaces) {
      SDL_FreeSurface(surface);
    }
  }
}

}  // namespace engine::sdl
