// Images decoded ahead of their first use, on worker threads: the start scene's sprites are
// decoded while SDL connects to the display, so the first frame does not wait for them.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <tuple>
#include <utility>

namespace engine::sdl {

// How many times an image of `source_width` x `source_height` pixels is halved to be drawn at
// `width` x `height`: as often as the result stays at least the drawn size.
int MipLevelFor(int source_width, int source_height, float width, float height);

// The size of an image file from its header (PNG), or by decoding it (other formats).
std::optional<std::pair<int, int>> ReadImageSize(const std::filesystem::path& file);

// Decodes an image file to ARGB8888 and halves it `level` times, then stretches it smoothly to
// `width` x `height` when they are given; null when it cannot be read (with the reason in
// `error`).
SDL_Surface* DecodeImage(const std::filesystem::path& file, int level, std::string* error,
                         int width = 0, int height = 0);

// Whether every pixel of an ARGB8888 surface is fully opaque.
bool IsOpaque(const SDL_Surface& surface);

// A copy of an ARGB8888 surface stretched to `width` x `height` (bilinear, weighted by alpha
// so transparent pixels do not darken the edges).
SDL_Surface* Resize(const SDL_Surface& source, int width, int height);

class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts decoding the file at that level and size (once for each), as DecodeImage does.
  void Start(const std::filesystem::path& file, int level, int width = 0, int height = 0);
  // The decoded surface (the caller owns it), waiting for it when still decoding; null when
  // it was never started or did not decode.
  SDL_Surface* Take(const std::filesystem::path& file, int level, int width = 0, int height = 0);
  size_t pending() const;

 private:
  using Key = std::tuple<std::string, int, int, int>;
  static constexpr int kDecodersAtOnce = 4;
  mutable std::mutex mutex_;
  std::map<Key, std::future<SDL_Surface*>> jobs_;
  std::counting_semaphore<kDecodersAtOnce> decoders_{kDecodersAtOnce};
};

}  // namespace engine::sdl
