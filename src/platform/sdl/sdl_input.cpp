/*
 * Turns SDL's mouse, window and key events into calls on the engine's input queue. Handle scales
 * window points to drawable pixels and passes left clicks to Press and Release, which scripted
 * taps can also call. touching_ tells whether a press is open, and began_this_frame_ makes Release
 * hold back an end that falls in the same frame as its press. AfterFrame hands that end over, so
 * it has to run after the engine has taken the frame's input.
 */
#include "platform/sdl/sdl_input.hpp"

#include "platform/engine/engine.hpp"

namespace engine::sdl {
namespace {

std::optional<Key> DeveloperKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kReturn;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlInput::QueueTouch(Vec2 screen, int phase) {
  Touch touch;
  // One finger is simulated, so its id is fixed.
  touch.finger_id = 0;
  touch.position = screen;
  touch.phase = static_cast<TouchPhase>(phase);
  engine_.input().QueueTouch(touch);
}

void SdlInput::Press(Vec2 window_pixels, PixelRect area) {
  const Vec2 screen = WindowToScreen(window_pixels.x, window_pixels.y, area);
  if (deferred_release_) {
    // A new press before the last release was handed over: finish that tap first.
    deferred_release_.reset();
  }
  touching_ = true;
  began_this_frame_ = true;
  QueueTouch(screen, int(TouchPhase::kBegan));
  engine_.input().QueueMouseButton(0, true, screen);
}

void SdlInput::Release(Vec2 window_pixels, PixelRect area) {
  // A release without an open press is dropped, for instance after a focus loss has already
  // cancelled the touch.
  if (!touching_) {
    return;
  }
  const Vec2 screen = WindowToScreen(window_pixels.x, window_pixels.y, area);
  touching_ = false;
  // With press and release both in frame 5, the end waits here, AfterFrame queues it, and frame 6
  // sees it.
  if (began_this_frame_) {
    deferred_release_ = screen;
    return;
  }
  QueueTouch(screen, int(TouchPhase::kEnded));
  engine_.input().QueueMouseButton(0, false, screen);
}

void SdlInput::AfterFrame() {
  // From here on a release falls in a later frame than its press, and Release queues it at once.
  began_this_frame_ = false;
  if (deferred_release_) {
    QueueTouch(*deferred_release_, int(TouchPhase::kEnded));
    engine_.input().QueueMouseButton(0, false, *deferred_release_);
    deferred_release_.reset();
  }
}

void SdlInput::Handle(const SDL_Event& event, PixelRect area, float pixel_ratio) {
  switch (event.type) {
    case SDL_QUIT:
      engine_.application().Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        // SDL reports window points: x 100 at a ratio of 2 is drawable pixel 200.
        Press({float(event.button.x) * pixel_ratio, float(event.button.y) * pixel_ratio}, area);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        Release({float(event.button.x) * pixel_ratio, float(event.button.y) * pixel_ratio}, area);
      }
      break;
    case SDL_MOUSEMOTION: {
      const Vec2 screen = WindowToScreen(float(event.motion.x) * pixel_ratio,
                                         float(event.motion.y) * pixel_ratio, area);
      // The pointer moves with or without a button down; the touch follows it during a press.
      engine_.input().QueueMouseMove(screen);
      if (touching_) {
        QueueTouch(screen, int(TouchPhase::kMoved));
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
        // The release will never come: the touch is cancelled where it was.
        touching_ = false;
        deferred_release_.reset();
        Touch touch;
        touch.phase = TouchPhase::kCanceled;
        touch.position = engine_.input().mouse_position();
        engine_.input().QueueTouch(touch);
        engine_.input().QueueMouseButton(0, false, touch.position);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends more SDL_KEYDOWN events; these repeats are not passed on.
      if (event.key.repeat != 0) {
        break;
      }
      const bool pressed = event.type == SDL_KEYDOWN;
      const SDL_Keycode code = event.key.keysym.sym;
      if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        if (options_.back_key) {
          engine_.input().QueueKey(Key::kEscape, pressed);
        }
        // Leaves the switch even with back_key off, so Escape does not go on to the developer
        // keys.
        break;
      }
      if (!options_.developer_keys) {
        break;
      }
      if (const std::optional<Key> key = DeveloperKey(code)) {
        engine_.input().QueueKey(*key, pressed);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine::sdl
