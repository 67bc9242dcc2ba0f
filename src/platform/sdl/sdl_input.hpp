// SDL events as the engine's input: the left mouse button is touch 0 (press, drag, release) and
// mouse button 0; the window's close asks the application to quit. Escape is the back key only
// when the game runs as Android; Return, Space, arrows and Backspace only with developer keys.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/engine/math.hpp"
#include "platform/engine/render/letterbox.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct InputOptions {
  bool developer_keys = false;
  bool back_key = false;
};

class SdlInput {
 public:
  SdlInput(Engine& engine, InputOptions options) : engine_(engine), options_(options) {}

  // Feeds one event to the engine's input queue. `area` is the letterboxed area in drawable
  // pixels and `pixel_ratio` drawable pixels per window point.
  void Handle(const SDL_Event& event, PixelRect area, float pixel_ratio);
  // A press and a release at a window point in drawable pixels (scripted taps).
  void Press(Vec2 window_pixels, PixelRect area);
  void Release(Vec2 window_pixels, PixelRect area);
  // Called after each engine frame: a release that came in the same frame as its press is
  // handed over now, so every tap spans at least two frames.
  void AfterFrame();

  bool touching() const { return touching_; }

 private:
  void QueueTouch(Vec2 screen, int phase);

  Engine& engine_;
  InputOptions options_;
  bool touching_ = false;
  bool began_this_frame_ = false;
  std::optional<Vec2> deferred_release_;
};

}  // namespace engine::sdl
