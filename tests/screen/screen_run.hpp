// Running the desktop game under its own X server for one screenshot, and measuring what the
// PNG shows. Screen tests of new screens use these.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "png_image.hpp"
#include "support/game_process.hpp"

namespace screen_test {

using velmora::test_support::ExecutableFolder;
using velmora::test_support::FindOnPath;

// The window the screen tests run the game in, a phone's shape.
constexpr int kWindowWidth = 450;
constexpr int kWindowHeight = 1100;

struct GameRun {
  std::filesystem::path xvfb_run;
  std::filesystem::path game;
  // Where NAME.png, NAME.log and the data folder NAME.data go: they stay in the build tree.
  std::filesystem::path folder = ExecutableFolder() / "screenshots";
  std::string name;
  std::vector<std::string> arguments;  // besides the data folder, window and screenshot
  double seconds = 0;                  // game time of the screenshot
  int width = kWindowWidth;
  int height = kWindowHeight;
  // Fills the fresh data folder before the game starts (a stored table, a balance...).
  std::function<void(const std::filesystem::path& data)> prepare;
};

// Finds the game (VELMORA_BINARY, or velmora beside the test) and xvfb-run for `run`; returns
// why the screen tests cannot run here ("" when they can).
std::string FindGameAndServer(GameRun& run);

// Runs the game to the moment and saves the screenshot; returns what went wrong ("" when the
// PNG was saved). Each run has its own files, so runs may go in parallel.
std::string TakeScreenshot(const GameRun& run);

// Takes the run's screenshot and reads it back; the test fails when the game fails, the PNG
// does not read (then the image is empty) or it is not of the run's window size.
PngImage ReadScreenshot(const GameRun& run);

// ReadScreenshot, and the test fails too when the screen looks blank.
PngImage Screenshot(const GameRun& run);

// A window box in pixels.
struct Box {
  int left, top, right, bottom;
};

// A canvas rect (centre and size in the 1080 x 2640 reference) in the pixels of a window of
// `run`'s size, or of the default window.
Box CanvasBox(const GameRun& run, float x, float y, float width, float height);
Box CanvasBox(int window_width, int window_height, float x, float y, float width, float height);
Box CanvasBox(float x, float y, float width, float height);

// A world rect (centre and half size in world units) in the pixels of the default window, under
// a scene camera that shows `camera_half_height` world units above and below its centre.
Box WorldBox(float camera_half_height, float x, float y, float half_width, float half_height);

// The fraction of the box's pixels that pass `test`.
double Share(const PngImage& image, Box box, const std::function<bool(const Pixel&)>& test);

// How many distinct colours a sparse sample finds: a blank screen has a handful.
size_t SampledColours(const PngImage& image);

}  // namespace screen_test
