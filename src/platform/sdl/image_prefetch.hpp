// Images decoded ahead of their first use, on worker threads: the start scene's sprites are
// decoded while SDL connects to the display, and a new scene's while its first frame is drawn,
// so neither waits for them one after another.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

// How many times an image of `source_width` x `source_height` pixels is halved to be drawn at
// `width` x `height`: as often as the result stays at least the drawn size.
int MipLevelFor(int source_width, int source_height, float width, float height);

// The size of an image file from its header (PNG), or by decoding it (other formats).
std::optional<std::pair<int, int>> ReadImageSize(const std::filesystem::path& file);

// One picture wanted of an image: halved `level` times, then stretched smoothly to `width` x
// `height` when they are given (0: the halved size).
struct DecodeTarget {
  int level = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DecodeTarget&, const DecodeTarget&) = default;
};

// Decodes an image file once into an ARGB8888 surface for each target, in their order (the
// caller owns them); empty when the file cannot be read, with the reason in `error`. The file as
// decoded is read as it is (not converted first), so only it and the picture being made are
// held at once.
std::vector<SDL_Surface*> DecodeImage(const std::filesystem::path& file,
                                      const std::vector<DecodeTarget>& targets, std::string* error);
// The same for one target; null when the file cannot be read.
SDL_Surface* DecodeImage(const std::filesystem::path& file, int level, std::string* error,
                         int width = 0, int height = 0);

// Whether every pixel of an ARGB8888, ABGR8888 or RGB24 surface is fully opaque (false for
// other formats).
bool IsOpaque(const SDL_Surface& surface);

// A copy of a surface stretched to `width` x `height` in ARGB8888 (bilinear, weighted by alpha
// so transparent pixels do not darken the edges), from ARGB8888, or the ABGR8888 and RGB24 that
// PNG files decode to.
SDL_Surface* Resize(const SDL_Surface& source, int width, int height);

class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts decoding the file once for all of `targets`, as DecodeImage does; a file already
  // started is not started again.
  void Start(const std::filesystem::path& file, std::vector<DecodeTarget> targets);
  // The surface decoded for that target (the caller owns it), waiting for it when still
  // decoding; null when it was never started or did not decode.
  SDL_Surface* Take(const std::filesystem::path& file, const DecodeTarget& target);
  // Surfaces decoded and not taken yet.
  size_t pending() const;
  // Waits for every decode and frees what was not taken (pictures of sizes that were not
  // drawn after all).
  void Clear();

 private:
  struct Job {
    std::vector<DecodeTarget> targets;
    std::vector<SDL_Surface*> surfaces;  // one per target once done; null once taken
    std::shared_future<void> done;
  };
  // A few decode at a time: each holds its file's pixels until its pictures are made, and a
  // scene starts with a score of images.
  static constexpr int kDecodersAtOnce = 4;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Job>> jobs_;
  std::counting_semaphore<kDecodersAtOnce> decoders_{kDecodersAtOnce};
};

}  // namespace engine::sdl
