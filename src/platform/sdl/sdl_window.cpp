#include "platform/sdl/sdl_window.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/log.hpp"

namespace engine::sdl {

void SetVideoHints(RendererKind renderer) {
  // Without a session bus, D-Bus would start one through the X server while SDL initialises:
  // slow, and now and then it never returns. Nothing the game uses needs the bus.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  if (renderer == RendererKind::kSoftware) {
    // Without this SDL presents a software frame through a hidden OpenGL context, which costs
    // tens of megabytes and a slower start for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Velmora");
}

namespace {

// "NAME 'value'" or "NAME not set", for the no-display message.
std::string Variable(const char* name) {
  std::string text = name;
  if (const char* value = std::getenv(name)) {
    text.append(" '").append(value).append("'");
  } else {
    text.append(" not set");
  }
  return text;
}

}  // namespace

std::string StartVideo() {
  std::string problem = "No display: the game needs a desktop session (";
  problem.append(Variable("DISPLAY")).append(", ").append(Variable("WAYLAND_DISPLAY")).append(")");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return problem.append(": ").append(SDL_GetError());
  }
  // Without a display SDL falls back to a driver that draws nowhere, and the game would run
  // unseen. Such a driver is used only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return problem;
  }
  return {};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
  int width = options.width;
  int height = options.height;
  if (width <= 0 || height <= 0) {
    // The default: 450 x 1100, smaller when the display is not that tall.
    height = 1100;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
      height = std::min(height, usable.h - 60);
    }
    width = height * kAspectWidth / kAspectHeight;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  // An OpenGL renderer on a window made without the flag makes SDL recreate (and remap) it.
  if (options.renderer == RendererKind::kAccelerated) {
    flags |= SDL_WINDOW_OPENGL;
  }

  std::unique_ptr<SdlWindow> result(new SdlWindow());
  result->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (result->window_ == nullptr) {
    Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(result->window_, 90, 220);

  const Uint32 renderer_flags = options.renderer == RendererKind::kSoftware
                                    ? SDL_RENDERER_SOFTWARE
                                    : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  result->renderer_ = SDL_CreateRenderer(result->window_, -1, renderer_flags);
  if (result->renderer_ == nullptr && options.renderer == RendererKind::kAccelerated) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    result->renderer_ = SDL_CreateRenderer(result->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (result->renderer_ == nullptr) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(result->renderer_, &info);
  result->keeps_frame_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  result->UpdateSize();
  SDL_ShowWindow(result->window_);
  // The icon can follow the window: decoding it is not worth a later first map.
  if (!options.icon.empty()) {
    if (SDL_Surface* icon = IMG_Load(options.icon.string().c_str())) {
      SDL_SetWindowIcon(result->window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  return result;
}

SdlWindow::~SdlWindow() {
  if (renderer_) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
  }
}

bool SdlWindow::UpdateSize() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    SDL_GetWindowSize(window_, &width, &height);
  }
  int points_width = 0, points_height = 0;
  SDL_GetWindowSize(window_, &points_width, &points_height);
  pixel_ratio_ = points_width > 0 ? float(width) / float(points_width) : 1.0f;
  const bool changed = width != output_width_ || height != output_height_;
  output_width_ = width;
  output_height_ = height;
  return changed;
}

std::vector<uint32_t> SdlWindow::ReadPixels(int* width, int* height) const {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    return pixels;
  }
  pixels.resize(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) !=
      0) {
    pixels.clear();
    return pixels;
  }
  // Opaque: the window has no transparency, whatever the read-back says about alpha.
  for (uint32_t& pixel : pixels) {
    pixel |= 0xFF000000u;
  }
  *width = w;
  *height = h;
  return pixels;
}

bool SdlWindow::SavePng(const std::filesystem::path& path) const {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = ReadPixels(&width, &height);
  if (pixels.empty()) {
    Log::Error(std::string("The screenshot could not be taken: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return false;
  }
  std::error_code error;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), error);
  }
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!saved) {
    Log::Error("The screenshot could not be saved to " + path.string() + ": " + SDL_GetError());
  }
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine::sdl
