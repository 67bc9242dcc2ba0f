// Images stretched once to the size they are drawn at: colours kept, transparent pixels not
// darkening what they border, exact sizes either way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/sdl/image_prefetch.hpp"
#include "surfaces.hpp"

namespace engine::sdl {
namespace {

using test_images::At;
using test_images::Surface;

Surface Filled(int width, int height, uint32_t argb) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(surface.get(), nullptr, argb);
  return surface;
}

TEST(ImageResizeTest, AnOpaqueColourStaysItselfAtAnySize) {
  const Surface source = Filled(540, 1320, 0xFF1E6B3Au);
  ASSERT_TRUE(IsOpaque(*source));
  for (const auto& [width, height] :
       {std::pair{450, 1100}, std::pair{77, 105}, std::pair{700, 20}}) {
    const Surface resized(Resize(*source, width, height));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->w, width);
    EXPECT_EQ(resized->h, height);
    EXPECT_EQ(At(*resized, 0, 0), 0xFF1E6B3Au);
    EXPECT_EQ(At(*resized, width - 1, height - 1), 0xFF1E6B3Au);
    EXPECT_TRUE(IsOpaque(*resized));
  }
}

TEST(ImageResizeTest, TransparentPixelsDoNotDarkenTheEdge) {
  // A white left half beside fully transparent black: the blend at the seam is white, only
  // less opaque.
  const Surface source = Filled(8, 2, 0x00000000u);
  const SDL_Rect left{0, 0, 4, 2};
  SDL_FillRect(source.get(), &left, 0xFFFFFFFFu);
  EXPECT_FALSE(IsOpaque(*source));
  const Surface resized(Resize(*source, 5, 2));
  ASSERT_TRUE(resized);
  for (int x = 0; x < 5; ++x) {
    const uint32_t pixel = At(*resized, x, 0);
    if ((pixel >> 24) != 0) {
      EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu) << "column " << x;
    }
  }
  EXPECT_EQ(At(*resized, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(At(*resized, 4, 0) >> 24, 0u);
  const uint32_t seam = At(*resized, 2, 0) >> 24;
  EXPECT_GT(seam, 0u);
  EXPECT_LT(seam, 255u);
}

}  // namespace
}  // namespace engine::sdl
