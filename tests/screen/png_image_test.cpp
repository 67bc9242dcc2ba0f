// The screen tests' PNG reader, on small files written here: stored deflate blocks, both
// colour types and the row filters the game's encoder uses.
#include "png_image.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace screen_test {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(uint8_t(value >> shift));
  }
}

// The length field counts the data alone, not the type or the CRC.
void Chunk(std::vector<uint8_t>& png, const std::string& type, const std::vector<uint8_t>& data) {
  PutBigEndian(png, uint32_t(data.size()));
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  PutBigEndian(png, 0);  // the reader does not check CRCs
}

// A PNG of the given scanlines (filter byte first) in one stored deflate block.
std::filesystem::path WritePng(int width, int height, int colour_type,
                               const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, uint8_t(colour_type), 0, 0, 0});
  Chunk(png, "IHDR", header);
  // The first two bytes open the zlib stream and the third marks a last, stored block. The length
  // and its complement follow, low byte first: 21 bytes of rows give 15 00 EA FF in hex. Two
  // length bytes allow at most 65535 bytes of rows.
  std::vector<uint8_t> zlib{0x78,
                            0x01,
                            0x01,
                            uint8_t(rows.size()),
                            uint8_t(rows.size() >> 8),
                            uint8_t(~rows.size()),
                            uint8_t(~rows.size() >> 8)};
  zlib.insert(zlib.end(), rows.begin(), rows.end());
  PutBigEndian(zlib, 0);  // adler32, not checked
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  // The name depends only on the colour type, so a second call with the same type overwrites the
  // first file. The tests here each use a different type.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("velmora_png_test_" + std::to_string(colour_type) + ".png");
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before a test reads it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), long(png.size()));
  return file;
}

TEST(PngImageTest, ReadsRgbRowsThroughTheirFilters) {
  // 2 x 3 pixels: row 0 unfiltered, row 1 "sub" (left neighbour added), row 2 "up".
  const std::vector<uint8_t> rows{0, 10,  20, 30, 40, 50, 60,  //
                                  1, 100, 0,  0,  5,  5,  5,   // 100,0,0 then 105,5,5
                                  2, 1,   1,  1,  1,  1,  1};  // 101,1,1 then 106,6,6
  const std::filesystem::path file = WritePng(2, 3, 2, rows);
  std::string error;
  const std::optional<PngImage> image = ReadPng(file, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 3);
  // Row 2 adds to the restored row 1, not to its stored bytes: the second pixel's red is 105 + 1 =
  // 106, where the stored 5 would give 6.
  const Pixel expected[3][2] = {
      {{10, 20, 30}, {40, 50, 60}}, {{100, 0, 0}, {105, 5, 5}}, {{101, 1, 1}, {106, 6, 6}}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(image->at(x, y).r, expected[y][x].r) << x << "," << y;
      EXPECT_EQ(image->at(x, y).g, expected[y][x].g) << x << "," << y;
      EXPECT_EQ(image->at(x, y).b, expected[y][x].b) << x << "," << y;
    }
  }
  std::filesystem::remove(file);
}

TEST(PngImageTest, DropsAlphaOfRgbaImages) {
  // The pixel is fully transparent, yet its colours must come back unscaled.
  const std::filesystem::path file = WritePng(1, 1, 6, {0, 200, 100, 50, 0});
  // A null error pointer is allowed when the reason is not wanted.
  const std::optional<PngImage> image = ReadPng(file, nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->at(0, 0).r, 200);
  EXPECT_EQ(image->at(0, 0).g, 100);
  EXPECT_EQ(image->at(0, 0).b, 50);
  std::filesystem::remove(file);
}

TEST(PngImageTest, RefusesWhatItCannotRead) {
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "velmora_no_such.png";
  std::string error;
  EXPECT_FALSE(ReadPng(missing, &error));
  EXPECT_FALSE(error.empty());
  // Colour type 3 is refused while reading the header, so the row bytes play no part.
  const std::filesystem::path palette = WritePng(1, 1, 3, {0, 0});
  EXPECT_FALSE(ReadPng(palette, &error));
  EXPECT_NE(error.find("unsupported"), std::string::npos) << error;
  std::filesystem::remove(palette);
  // The first two bytes pass the header check. 0x07 is 111 in binary: the lowest bit marks the
  // last block and the other two give type 3.
  EXPECT_FALSE(Inflate({0x78, 0x01, 0x07}));  // a reserved block type
}

}  // namespace
}  // namespace screen_test
