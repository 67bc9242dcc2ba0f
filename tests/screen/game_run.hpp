// Running the desktop game under its own X server for a screen test, and reading what it
// showed: a scripted run to one moment that saves a screenshot, and shares of window boxes
// whose pixels pass a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sdl/letterbox.hpp"
#include "png_image.hpp"

namespace screen_test {

namespace fs = std::filesystem;

inline fs::path ExecutableFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

inline std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// One run of the game to a moment: its arguments and where its files go.
struct GameRun {
  fs::path xvfb_run;
  fs::path game;
  fs::path folder;        // screenshots/
  std::string name;       // NAME.png, NAME.data (the data folder), NAME.log
  std::string arguments;  // besides --data-dir, --screenshot and --after
  double seconds = 0.0;

  fs::path png() const { return folder / (name + ".png"); }
  fs::path data() const { return folder / (name + ".data"); }
};

// Runs the game and returns what went wrong ("" when the screenshot was saved). Each run has
// its own files and X server, so tests may run in parallel.
inline std::string RunGame(const GameRun& run) {
  std::error_code error;
  fs::create_directories(run.folder, error);
  const fs::path log = run.folder / (run.name + ".log");
  fs::remove_all(run.data(), error);
  fs::remove(run.png(), error);
  std::ostringstream command;
  command << "ASAN_OPTIONS=detect_leaks=0 " << Quote(run.xvfb_run.string()) << " -a -n "
          << 100 + getpid() % 400 * 2 << " -s '-screen 0 1280x1200x24' timeout 120 "
          << Quote(run.game.string()) << " --data-dir " << Quote(run.data().string()) << " "
          << run.arguments << " --screenshot " << Quote(run.png().string()) << " --after "
          << run.seconds << " > " << Quote(log.string()) << " 2>&1";
  if (std::system(command.str().c_str()) == 0)
    return {};
  std::ifstream text_file(log);
  std::stringstream text;
  text << text_file.rdbuf();
  return "the game failed:\n" + text.str();
}

struct Box {
  int left, top, right, bottom;
};

inline double Share(const PngImage& image, Box box, const std::function<bool(const Pixel&)>& test) {
  int hits = 0, total = 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, image.width); ++x) {
      ++total;
      hits += test(image.at(x, y)) ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : double(hits) / total;
}

// A canvas rect (centre and size in the 1080 x 2640 reference) in the pixels of a window.
inline Box CanvasBox(int window_width, int window_height, float x, float y, float width,
                     float height) {
  const engine::sdl::PixelRect area = engine::sdl::LetterboxArea(window_width, window_height);
  const engine::sdl::CanvasMapping canvas({0, 0}, float(area.width) / 1080.0f, area);
  const engine::sdl::WindowRect rect =
      canvas.ToWindow(engine::Rect{x - width / 2, y - height / 2, width, height});
  return {int(rect.x), int(rect.y), int(rect.x + rect.width), int(rect.y + rect.height)};
}

}  // namespace screen_test
