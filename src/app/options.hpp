// The desktop game's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/desktop_loop.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace velmora {

// The sides --window accepts: a larger window's drawing surface would pass a gigabyte.
constexpr int kMinWindowSide = 90;
constexpr int kMaxWindowSide = 16384;

struct DesktopOptions {
  std::filesystem::path data_dir;    // empty: $XDG_DATA_HOME/velmora
  std::filesystem::path assets_dir;  // empty: found next to the build tree or the install prefix
  engine::RuntimePlatform platform = engine::RuntimePlatform::kDesktop;
  bool offline = false;
  bool developer = false;
  uint64_t seed = 0;  // 0: from the clock
  bool seed_given = false;
  std::string scene;  // empty: the first scene of the game
  std::filesystem::path screenshot;
  double screenshot_after = 0.0;
  int window_width = 0;  // 0: the default size
  int window_height = 0;
  engine::sdl::RendererKind renderer = engine::sdl::RendererKind::kSoftware;
  bool audio = true;
  engine::LogLevel log_level = engine::LogLevel::kInfo;
  std::vector<engine::sdl::ScriptStep> script;
  bool show_help = false;
  bool show_version = false;
};

struct ParsedOptions {
  DesktopOptions options;
  std::vector<std::string> warnings;  // bad values, each replaced by its default
  std::string error;                  // an unknown option or a missing value: usage is shown
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace velmora
