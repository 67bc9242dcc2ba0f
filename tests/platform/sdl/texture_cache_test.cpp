// Textures of images out of sight: kept while they are few (small things come and go), released
// at the next frame drawn once they pass a megabyte, the least recently drawn first.
#include "platform/sdl/texture_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/resources.hpp"
#include "surfaces.hpp"

namespace engine::sdl {
namespace {

using test_images::Art;

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    textures_ = std::make_unique<TextureCache>(renderer_);
  }
  void TearDown() override {
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
};

TEST_F(TextureCacheTest, ImagesOutOfSightPastAMegabyteGoAtTheNextFrame) {
  const std::shared_ptr<Sprite> felt = Art("tables/bg_table_singapore.png");  // 540 x 1520
  const std::shared_ptr<Sprite> chip = Art("chips/chip_sin_10.png");
  const std::shared_ptr<Sprite> card = Art("cards/rH-1.png");
  ASSERT_TRUE(textures_->Get(*felt, 540, 1520));
  ASSERT_TRUE(textures_->Get(*chip, 80, 80));
  ASSERT_TRUE(textures_->Get(*card, 60, 84));
  textures_->EndFrame();
  EXPECT_EQ(textures_->texture_count(), 3u);

  // The felt and the chip leave the screen; the card stays on it without being redrawn.
  for (int frame = 0; frame < 10; ++frame) {
    textures_->Keep(*card, 60, 84);
    textures_->EndFrame();
  }
  // The felt's three megabytes went; the chip's few kilobytes stay for when it comes back.
  EXPECT_EQ(textures_->texture_count(), 2u);
  const std::optional<TextureView> again = textures_->Get(*chip, 80, 80);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width, 80);
  EXPECT_EQ(textures_->texture_count(), 2u);
}

}  // namespace
}  // namespace engine::sdl
