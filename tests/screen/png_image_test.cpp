// The screen tests' PNG reader, on small files written here through SDL2_image: pixels come
// back where they were, alpha is dropped, and what is not a PNG is refused with a reason.
#include "png_image.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace screen_test {
namespace {

namespace fs = std::filesystem;

class PngImageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A width x height PNG whose pixel (x, y) is (10 x, 20 y, 30) with the given alpha.
  fs::path WritePng(int width, int height, Uint32 format, uint8_t alpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Uint32 value =
            SDL_MapRGBA(surface->format, uint8_t(10 * x), uint8_t(20 * y), 30, alpha);
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        reinterpret_cast<Uint32*>(row)[x] = value;
      }
    }
    const fs::path file = folder_ / ("image" + std::to_string(++written_) + ".png");
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return file;
  }

  fs::path folder_ = [] {
    const fs::path folder =
        fs::temp_directory_path() / ("velmora-png-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
  }();
  int written_ = 0;
};

TEST_F(PngImageTest, ReadsEveryPixelWhereItWas) {
  std::string error;
  const std::optional<PngImage> image =
      ReadPng(WritePng(4, 3, SDL_PIXELFORMAT_RGB888, 255), &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 4);
  ASSERT_EQ(image->height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(image->at(x, y).r, 10 * x) << x << "," << y;
      EXPECT_EQ(image->at(x, y).g, 20 * y) << x << "," << y;
      EXPECT_EQ(image->at(x, y).b, 30) << x << "," << y;
    }
  }
}

TEST_F(PngImageTest, DropsAlphaOfRgbaImages) {
  const std::optional<PngImage> image =
      ReadPng(WritePng(2, 2, SDL_PIXELFORMAT_RGBA8888, 40), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->at(1, 1).r, 10);
  EXPECT_EQ(image->at(1, 1).g, 20);
  EXPECT_EQ(image->at(1, 1).b, 30);
}

TEST_F(PngImageTest, RefusesWhatItCannotRead) {
  std::string error;
  EXPECT_FALSE(ReadPng(folder_ / "missing.png", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

  const fs::path text = folder_ / "text.png";
  std::ofstream(text) << "not an image";
  EXPECT_FALSE(ReadPng(text, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;

  // A PNG cut short after its header.
  const fs::path whole = WritePng(8, 8, SDL_PIXELFORMAT_RGB888, 255);
  const fs::path cut = folder_ / "cut.png";
  fs::copy_file(whole, cut);
  fs::resize_file(cut, 40);
  EXPECT_FALSE(ReadPng(cut, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace screen_test
