// Images decoded ahead at the sizes they are drawn: one decode of a file serves every size asked
// of it, RGBA and RGB files come out as ARGB8888 with their colours in place, and pictures that
// were not taken are freed.
#include "platform/sdl/image_prefetch.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "surfaces.hpp"

namespace engine::sdl {
namespace {

using test_images::At;
using test_images::Surface;

// Small PNG files are written to a temporary folder and decoded, first directly through
// DecodeImage and then through ImagePrefetch, where Start begins the work and Take hands over one
// picture by file and exact target. Results arrive as raw SDL_Surface pointers that belong to the
// caller, so the tests put each in a Surface. Expected colours are ARGB values, which makes
// swapped channels show up as a red and blue mix-up.
constexpr uint32_t kRed = 0xFFFF0000u;   // ARGB8888
constexpr uint32_t kBlue = 0xFF0000FFu;  // ARGB8888

class ImagePrefetchTest : public ::testing::Test {
 protected:
  // The test's name is part of the path, so tests of this fixture don't write into or delete each
  // other's folder.
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("velmora-prefetch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // Runs after the test body's locals are destroyed, so an ImagePrefetch declared there is gone
  // before its files are.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A 64 x 32 PNG, red on the left half and blue on the right, written from a surface of
  // `format`: RGBA32 gives an RGBA file (decoded as ABGR8888), RGB24 an opaque RGB one.
  std::filesystem::path RedBlueFile(uint32_t format, const std::string& name) {
    const Surface argb(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(argb.get(), nullptr, kBlue);
    const SDL_Rect left{0, 0, 32, 32};
    SDL_FillRect(argb.get(), &left, kRed);
    const Surface written(SDL_ConvertSurfaceFormat(argb.get(), format, 0));
    const std::filesystem::path file = folder_ / name;
    // An ASSERT returns without a value and would not compile in a function that returns a path.
    EXPECT_EQ(IMG_SavePNG(written.get(), file.string().c_str()), 0) << IMG_GetError();
    return file;
  }

  std::filesystem::path folder_;
};

TEST_F(ImagePrefetchTest, EveryFileKindComesOutArgbWithItsColoursInPlace) {
  for (const auto& [format, name] : {std::pair{SDL_PIXELFORMAT_RGBA32, "rgba.png"},
                                     std::pair{SDL_PIXELFORMAT_RGB24, "rgb.png"}}) {
    const std::filesystem::path file = RedBlueFile(format, name);
    const Surface decoded(IMG_Load(file.string().c_str()));
    ASSERT_NE(decoded, nullptr);
    // Proves the two files really load in different layouts, neither of them ARGB8888, so the
    // check further down sees a real conversion.
    EXPECT_EQ(decoded->format->format,
              format == SDL_PIXELFORMAT_RGBA32 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24);
    // As decoded, halved, stretched, and halved then stretched.
    const std::vector<DecodeTarget> targets{{0, 0, 0}, {1, 0, 0}, {0, 20, 10}, {2, 12, 6}};
    std::string error;
    const std::vector<SDL_Surface*> made = DecodeImage(file, targets, &error);
    ASSERT_EQ(made.size(), targets.size()) << name << ": " << error;
    // Each level halves both sides and a zero size keeps the result: level 1 gives 32 x 16. The
    // last target goes through 16 x 8 at level 2 before it is stretched to 12 x 6.
    const std::vector<std::pair<int, int>> sizes{{64, 32}, {32, 16}, {20, 10}, {12, 6}};
    for (size_t i = 0; i < made.size(); ++i) {
      const Surface picture(made[i]);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_ARGB8888) << name << " target " << i;
      EXPECT_EQ(std::pair(picture->w, picture->h), sizes[i]) << name << " target " << i;
      // Opposite corners lie well away from the seam, even at 12 pixels wide where it falls at
      // column 6, so scaling cannot blend them and the colours must match exactly.
      EXPECT_EQ(At(*picture, 0, 0), kRed) << name << " target " << i;
      EXPECT_EQ(At(*picture, picture->w - 1, picture->h - 1), kBlue) << name << " target " << i;
      EXPECT_TRUE(IsOpaque(*picture)) << name << " target " << i;
    }
  }
}

TEST_F(ImagePrefetchTest, OneDecodeGivesWhatSeparateDecodesGive) {
  const std::filesystem::path file =
      std::filesystem::path(VELMORA_SOURCE_ASSETS_DIR) / "sprites/chips/chip_sin_10.png";
  // Level 1 is asked before level 0, so the full size must survive the halving and results must
  // keep the order of the request. The repeated target must yield two separate surfaces, as each
  // is owned on its own.
  const std::vector<DecodeTarget> targets{{1, 71, 71}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  std::string error;
  const std::vector<SDL_Surface*> together = DecodeImage(file, targets, &error);
  ASSERT_EQ(together.size(), targets.size()) << error;
  for (size_t i = 0; i < targets.size(); ++i) {
    const Surface shared(together[i]);
    const Surface alone(
        DecodeImage(file, targets[i].level, &error, targets[i].width, targets[i].height));
    ASSERT_TRUE(shared && alone) << error;
    // The pixel loop reads both pictures within the bounds of `alone`, so the sizes have to agree
    // first.
    ASSERT_EQ(std::pair(shared->w, shared->h), std::pair(alone->w, alone->h));
    size_t differing = 0;
    for (int y = 0; y < alone->h; ++y) {
      for (int x = 0; x < alone->w; ++x) {
        differing += At(*shared, x, y) != At(*alone, x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0u) << "target " << i;
  }
}

TEST_F(ImagePrefetchTest, PicturesNotTakenAreFreed) {
  const std::filesystem::path file = RedBlueFile(SDL_PIXELFORMAT_RGBA32, "chip.png");
  ImagePrefetch prefetch;
  prefetch.Start(file, {{1, 0, 0}, {0, 20, 10}});
  // Asked again while the first decode runs: nothing more starts.
  prefetch.Start(file, {{0, 0, 0}});
  // Null because the second Start was ignored: this target was not among those of the first.
  EXPECT_EQ(prefetch.Take(file, {0, 0, 0}), nullptr);
  // Taken straight after Start, with no wait in the test, so Take itself has to wait for a decode
  // that is still running.
  const Surface taken(prefetch.Take(file, {0, 20, 10}));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(std::pair(taken->w, taken->h), std::pair(20, 10));
  EXPECT_EQ(prefetch.Take(file, {0, 20, 10}), nullptr);  // taken once only
  // Two pictures were made and one taken, which leaves the {1, 0, 0} one held until Clear.
  EXPECT_EQ(prefetch.pending(), 1u);
  prefetch.Clear();
  EXPECT_EQ(prefetch.pending(), 0u);
  EXPECT_EQ(prefetch.Take(file, {1, 0, 0}), nullptr);
}

TEST_F(ImagePrefetchTest, AFileThatIsNotAnImageGivesNothing) {
  const std::filesystem::path file = folder_ / "broken.png";
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("not a picture", out);
  // The text may sit in the stream's buffer until the file is closed, so this comes before the
  // decode.
  std::fclose(out);
  std::string error;
  // Failure gives an empty vector rather than one null per target, so callers must check the size
  // before indexing.
  EXPECT_TRUE(DecodeImage(file, {{0, 0, 0}, {1, 4, 4}}, &error).empty());
  EXPECT_FALSE(error.empty());
  ImagePrefetch prefetch;
  prefetch.Start(file, {{0, 0, 0}});
  EXPECT_EQ(prefetch.Take(file, {0, 0, 0}), nullptr);
  // A failed decode leaves no entry behind once Take has reported it as null.
  EXPECT_EQ(prefetch.pending(), 0u);
}

}  // namespace
}  // namespace engine::sdl
