// The desktop window and its renderer, set up for a quick start and a quiet idle: created
// hidden and shown once the renderer exists (so it is mapped once), and when drawing in
// software, presented through X11 shared memory rather than an extra OpenGL context.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/letterbox.hpp"

namespace engine::sdl {

enum class RendererKind { kSoftware, kAccelerated };

struct WindowOptions {
  std::string title = "Velmora";
  int width = 450;  // window points; 0: the default, fitted to the display
  int height = 1100;
  RendererKind renderer = RendererKind::kSoftware;
  std::filesystem::path icon;  // a PNG, optional
};

// Hints (and the D-Bus address when there is no session bus) that must be set before SDL_Init;
// the bare comparison window sets the same.
void SetVideoHints(RendererKind renderer);
// Starts SDL's video on a real display; "" when it did, else what the player is told.
std::string StartVideo();

class SdlWindow {
 public:
  // Null (and one log line) when no window or renderer can be made.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Whether what was drawn stays in the output after presenting (SDL's software renderer
  // draws into the window's own pixels), so a frame may redraw only what changed.
  bool keeps_frame() const { return keeps_frame_; }

  // The 9:22 area inside the drawable.
  PixelRect area() const { return LetterboxArea(output_width_, output_height_); }
  // Drawable pixels per window point (2 on a doubled high-DPI screen).
  float pixel_ratio() const { return pixel_ratio_; }
  // Re-reads the sizes after the window changed; true when they differ from before.
  bool UpdateSize();

  // What was drawn (before presenting), ARGB8888 row by row; empty when it cannot be read.
  std::vector<uint32_t> ReadPixels(int* width, int* height) const;
  // Saves what was drawn (before presenting) as a PNG.
  bool SavePng(const std::filesystem::path& path) const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool keeps_frame_ = false;
  int output_width_ = 0;
  int output_height_ = 0;
  float pixel_ratio_ = 1.0f;
};

}  // namespace engine::sdl
