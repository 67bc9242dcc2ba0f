/*
 * Runs the game as a shell command under a virtual X server, then measures the picture it saved. A
 * GameRun carries the settings through: FindGameAndServer fills in the two programs, the test sets
 * the rest, and TakeScreenshot derives the output paths from the folder and name that
 * ReadScreenshot uses again. The box functions turn canvas or world coordinates into window
 * pixels, which Share then samples.
 */
#include "screen_run.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/render/letterbox.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using velmora::test_support::Quote;

}  // namespace

std::string FindGameAndServer(GameRun& run) {
  run.game = velmora::test_support::GameBinary();
  const std::optional<fs::path> xvfb_run = FindOnPath("xvfb-run");
  if (!xvfb_run)
    return "xvfb-run is not installed (Debian package xvfb); the screen tests need it";
  if (access(run.game.c_str(), X_OK) != 0)
    return run.game.string() + " is not built; build the velmora target first";
  // Set only once both programs are found, whereas run.game is set even when a reason is returned.
  run.xvfb_run = *xvfb_run;
  return {};
}

std::string TakeScreenshot(const GameRun& run) {
  std::error_code error;
  fs::create_directories(run.folder, error);
  const fs::path data = run.folder / (run.name + ".data");
  const fs::path log = run.folder / (run.name + ".log");
  const fs::path png = run.folder / (run.name + ".png");
  // Clear the last run's files first: an old PNG could otherwise be read as this run's. The data
  // folder is gone when prepare gets its path, so prepare must come after this.
  fs::remove_all(data, error);
  fs::remove(png, error);
  if (run.prepare)
    run.prepare(data);
  // The server number is even, from 100 to 898: process 1234 starts at 100 + 34 * 2 = 168, and -a
  // moves on if that is taken.
  std::ostringstream command;
  // Leak reports of the X libraries would fail a sanitized game for nothing of ours. Each
  // process starts its server number search elsewhere so parallel runs do not collide, and a
  // game that hangs is stopped after two minutes.
  command << "ASAN_OPTIONS=detect_leaks=0 " << Quote(run.xvfb_run.string()) << " -a -n "
          << 100 + getpid() % 400 * 2 << " -s '-screen 0 1280x1200x24' timeout 120 "
          << Quote(run.game.string()) << " --data-dir " << Quote(data.string()) << " --window "
          << run.width << "x" << run.height;
  for (const std::string& argument : run.arguments)
    command << " " << Quote(argument);
  command << " --screenshot " << Quote(png.string()) << " --after " << run.seconds << " > "
          << Quote(log.string()) << " 2>&1";
  // This is a wait status, not the plain exit code: on Linux a timeout's 124 is reported as 31744.
  const int status = std::system(command.str().c_str());
  if (status == 0)
    return {};
  std::ifstream text_file(log);
  std::stringstream text;
  text << text_file.rdbuf();
  return "the game failed (status " + std::to_string(status) + "):\n" + text.str();
}

PngImage ReadScreenshot(const GameRun& run) {
  const std::string failure = TakeScreenshot(run);
  // EXPECT does not stop the test, so the PNG is still tried and both reasons can be reported.
  EXPECT_TRUE(failure.empty()) << failure;
  std::string error;
  std::optional<PngImage> image = ReadPng(run.folder / (run.name + ".png"), &error);
  EXPECT_TRUE(image.has_value()) << run.name << ": " << error;
  if (!image)
    return {};
  EXPECT_EQ(image->width, run.width);
  EXPECT_EQ(image->height, run.height);
  return *image;
}

PngImage Screenshot(const GameRun& run) {
  PngImage image = ReadScreenshot(run);
  if (!image.pixels.empty()) {
    EXPECT_GT(SampledColours(image), 500u) << run.name << ": the screen looks blank";
  }
  return image;
}

Box CanvasBox(const GameRun& run, float x, float y, float width, float height) {
  return CanvasBox(run.width, run.height, x, y, width, height);
}

Box CanvasBox(int window_width, int window_height, float x, float y, float width, float height) {
  const engine::PixelRect area = engine::LetterboxArea(window_width, window_height);
  // The area's width spans 1080 canvas units: 450 pixels give about 0.417 per unit, so a width of
  // 240 covers 100 pixels.
  const engine::CanvasMapping canvas({0, 0}, float(area.width) / 1080.0f, area);
  const engine::WindowRect rect =
      canvas.ToWindow(engine::Rect{x - width / 2, y - height / 2, width, height});
  return {int(rect.x), int(rect.y), int(rect.x + rect.width), int(rect.y + rect.height)};
}

Box CanvasBox(float x, float y, float width, float height) {
  return CanvasBox(kWindowWidth, kWindowHeight, x, y, width, height);
}

Box WorldBox(float camera_half_height, float x, float y, float half_width, float half_height) {
  const engine::PixelRect area = engine::LetterboxArea(kWindowWidth, kWindowHeight);
  const engine::WorldMapping world({0, 0, 1, 1}, camera_half_height, area);
  // World y grows upwards, so the top edge adds the half height.
  const engine::Vec2 top_left = world.ToWindow({x - half_width, y + half_height});
  const engine::Vec2 bottom_right = world.ToWindow({x + half_width, y - half_height});
  return {int(top_left.x), int(top_left.y), int(bottom_right.x), int(bottom_right.y)};
}

// The box is clipped to the image and only pixels inside count towards the total; with none left
// the share is 0.0, not a division by zero.
double Share(const PngImage& image, Box box, const std::function<bool(const Pixel&)>& test) {
  int hits = 0, total = 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, image.width); ++x) {
      ++total;
      hits += test(image.at(x, y)) ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : double(hits) / total;
}

// Looks at every seventh pixel both ways, 65 x 158 in a 450 x 1100 image; an empty image gives 0.
size_t SampledColours(const PngImage& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7) {
      const Pixel& p = image.at(x, y);
      colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
    }
  }
  return colours.size();
}

}  // namespace screen_test
