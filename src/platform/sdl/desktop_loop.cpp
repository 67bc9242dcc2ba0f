#include "platform/sdl/desktop_loop.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/sdl/frame_rest.hpp"

namespace engine::sdl {
namespace {

// Frames of a scripted tap between press and release.
constexpr int64_t kTapFrames = 3;
// The longest step of game time one frame may take after a stall; a rest counts whole.
constexpr int64_t kMaxFrameMicros = 250000;
// Fixed frame of the screenshot mode: 1/60 s rounded up, as in the tests.
constexpr int64_t kFixedFrameMicros = 16667;
// The notch of --platform iphone, as a share of the window's height.
constexpr float kIPhoneNotchShare = 0.02f;

int64_t NowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t RealtimeNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::kReturn:
      return "return";
    case Key::kSpace:
      return "space";
    case Key::kEscape:
      return "escape";
    case Key::kBackspace:
      return "backspace";
    case Key::kUp:
      return "up";
    case Key::kDown:
      return "down";
    case Key::kLeft:
      return "left";
    case Key::kRight:
      return "right";
    default:
      return "?";
  }
}

}  // namespace

void SetScreenArea(Engine& engine, PixelRect area) {
  Screen& screen = engine.screen();
  screen.SetResolution(area.width, area.height, false);
  // Run as an iPhone, the window reports a notch across its top, so what fits the safe area
  // can be seen doing so.
  const float notch = engine.application().platform() == RuntimePlatform::kIPhone
                          ? std::round(float(area.height) * kIPhoneNotchShare)
                          : 0.0f;
  screen.set_safe_area({0, 0, float(area.width), float(area.height) - notch});
}

DesktopLoop::DesktopLoop(Engine& engine, SdlWindow& window,
                         const std::filesystem::path& assets_folder, InputOptions input,
                         LoopOptions options, ImagePrefetch* prefetch)
    : engine_(engine),
      window_(window),
      options_(std::move(options)),
      textures_(window.renderer(), prefetch),
      texts_(window.renderer(), ReadFontFiles(assets_folder)),
      renderer_(window.renderer(), textures_, texts_),
      input_(engine, input),
      prefetch_(prefetch),
      scenes_loaded_(engine.scenes_loaded()) {
  collector_.set_sprite_size_function(
      [this](const Sprite& sprite) { return textures_.SourceSize(sprite); });
  std::stable_sort(
      options_.script.begin(), options_.script.end(),
      [](const ScriptStep& a, const ScriptStep& b) { return a.at_seconds < b.at_seconds; });
  UpdateScreen();
  // Work posted from another thread wakes a resting loop.
  wake_event_ = SDL_RegisterEvents(1);
  if (wake_event_ != uint32_t(-1)) {
    const uint32_t type = wake_event_;
    engine_.main_thread().set_wake([type] {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    });
  }
}

DesktopLoop::~DesktopLoop() {
  engine_.main_thread().set_wake({});
}

void DesktopLoop::UpdateScreen() {
  SetScreenArea(engine_, window_.area());
}

void DesktopLoop::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        if (window_.UpdateSize()) {
          UpdateScreen();
        }
        force_draw_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        force_draw_ = true;
        break;
      default:
        break;
    }
  }
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    // The textures are gone with the device: make them again as they are drawn.
    textures_.Clear();
    texts_.Clear();
    force_draw_ = true;
  }
  input_.Handle(event, window_.area(), window_.pixel_ratio());
}

void DesktopLoop::RunScript() {
  const int64_t frame = engine_.time().frame_count();
  for (auto it = pending_releases_.begin(); it != pending_releases_.end();) {
    if (it->first > frame) {
      ++it;
      continue;
    }
    input_.Release(it->second, window_.area());
    it = pending_releases_.erase(it);
  }
  for (auto it = pending_key_ups_.begin(); it != pending_key_ups_.end();) {
    if (it->first > frame) {
      ++it;
      continue;
    }
    engine_.input().QueueKey(it->second, false);
    it = pending_key_ups_.erase(it);
  }
  const double now = double(engine_.time().now_us()) * 1e-6;
  while (next_step_ < options_.script.size() &&
         options_.script[next_step_].at_seconds <= now + 1e-9) {
    const ScriptStep& step = options_.script[next_step_++];
    if (step.action == ScriptStep::Action::kKey) {
      Log::Info(std::string("Script: key ") + KeyName(step.key));
      engine_.input().QueueKey(step.key, true);
      pending_key_ups_.emplace_back(frame + 1, step.key);
      continue;
    }
    GameObject* object = engine_.Find(step.target);
    if (object == nullptr) {
      Log::Warning("Script: no active object at '" + step.target + "'; step skipped");
      continue;
    }
    if (step.action == ScriptStep::Action::kClick) {
      Button* button = object->GetComponent<Button>();
      const bool clicked = button != nullptr && button->Click();
      Log::Info("Script: click " + step.target + (clicked ? "" : " (not clickable)"));
      continue;
    }
    const std::optional<Vec2> point = WindowCentreOf(engine_, *object, window_.area());
    if (!point) {
      continue;
    }
    Log::Info("Script: tap " + step.target);
    input_.Press(*point, window_.area());
    pending_releases_.emplace_back(frame + kTapFrames, *point);
  }
}

bool DesktopLoop::DrawIfChanged(bool force) {
  collector_.Collect(engine_, window_.area(), current_);
  if (!force && !renderer_.wants_redraw() && current_.SameLook(shown_)) {
    return false;
  }
  if (prefetch_sprites_ && prefetch_ != nullptr) {
    PrefetchSprites(current_, *prefetch_);
    release_prefetched_ = true;
  }
  prefetch_sprites_ = false;
  if (force || !window_.keeps_frame()) {
    renderer_.Draw(current_);
  } else {
    renderer_.DrawChanges(shown_, current_);
  }
  if (release_prefetched_ && prefetch_ != nullptr) {
    prefetch_->Clear();
  }
  release_prefetched_ = false;
  std::swap(current_, shown_);
  return true;
}

bool DesktopLoop::MatchesWholeDraw() {
  if (!window_.keeps_frame()) {
    return true;
  }
  int width = 0, height = 0;
  const std::vector<uint32_t> drawn = window_.ReadPixels(&width, &height);
  renderer_.Draw(shown_);
  const std::vector<uint32_t> whole = window_.ReadPixels(&width, &height);
  size_t differing = 0;
  for (size_t i = 0; i < drawn.size() && i < whole.size(); ++i) {
    differing += drawn[i] != whole[i] ? 1 : 0;
  }
  if (differing == 0 && drawn.size() == whole.size()) {
    return true;
  }
  Log::Error("Drawing only what changed left " + std::to_string(differing) +
             " pixels unlike a whole redraw");
  return false;
}

bool DesktopLoop::Calm() {
  // Tweens move things, a held touch may drag, a fading sound wants every frame, scripted
  // steps want their exact times.
  const std::optional<int64_t> tween_due = engine_.tweens().NextDueUs();
  const bool tween_running = tween_due && *tween_due <= engine_.time().now_us();
  const bool sound_changed = SoundChanged();
  return !input_.touching() && !tween_running && !sound_changed && engine_.main_thread().empty() &&
         pending_releases_.empty() && pending_key_ups_.empty() &&
         next_step_ >= options_.script.size();
}

bool DesktopLoop::SoundChanged() {
  // Asked every frame: the two buffers take turns, so no frame allocates.
  sound_next_.clear();
  if (const AudioSystem* audio = engine_.find_service<AudioSystem>()) {
    for (const AudioSource* source : audio->sources()) {
      sound_next_.push_back(source->is_playing() && !source->mute() ? source->volume() : -1.0f);
    }
  }
  const bool changed = sound_next_ != sound_state_;
  std::swap(sound_next_, sound_state_);
  return changed;
}

int DesktopLoop::RunForScreenshot() {
  const int64_t until_us = int64_t(options_.screenshot_after * 1e6 + 0.5);
  while (!engine_.has_quit()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      HandleEvent(event);
    }
    RunScript();
    engine_.Frame(kFixedFrameMicros);
    input_.AfterFrame();
    ++stats_.frames;
    if (engine_.has_quit()) {
      break;
    }
    // Every frame is drawn as the interactive loop draws it, so the screenshot shows what a
    // player would have seen, and is checked against a whole redraw.
    if (SkipsDrawing(NoteSceneLoad(0)) && engine_.time().now_us() < until_us) {
      continue;
    }
    if (DrawIfChanged(force_draw_)) {
      force_draw_ = false;
      ++stats_.drawn;
    }
    if (engine_.time().now_us() < until_us) {
      continue;
    }
    // A sprite first drawn stretched gets a texture of its own size at its next drawing, as it
    // would on the next frame on screen.
    for (int pass = 0; pass < 3 && renderer_.wants_redraw(); ++pass) {
      DrawIfChanged(false);
    }
    const bool saved = window_.SavePng(options_.screenshot);
    const bool whole = MatchesWholeDraw();
    SDL_RenderPresent(window_.renderer());
    if (saved) {
      Log::Info("Screenshot saved to " + options_.screenshot.string());
    }
    engine_.application().Quit();
    engine_.Frame(kFixedFrameMicros);
    return saved && whole ? 0 : 1;
  }
  Log::Error("The game quit before the screenshot was taken");
  return 1;
}

bool DesktopLoop::NoteSceneLoad(int64_t frame_started) {
  if (engine_.scenes_loaded() == scenes_loaded_) {
    new_scene_ran_ = true;
    return false;
  }
  scenes_loaded_ = engine_.scenes_loaded();
  scene_change_started_ = frame_started;
  new_scene_ran_ = false;
  // The old scene's images and texts go before the new one's are made: left to age out, they
  // would stay for minutes on a resting screen, and both scenes' would add up meanwhile.
  textures_.Clear();
  texts_.Clear();
  force_draw_ = true;
  prefetch_sprites_ = true;
  return true;
}

bool DesktopLoop::SkipsDrawing(bool loaded) {
  skipped_drawing_ = loaded && !skipped_drawing_;
  return skipped_drawing_;
}

void DesktopLoop::ReportSceneChange(bool drew) {
  if (scene_change_started_ == 0 || !drew || !new_scene_ran_) {
    return;
  }
  stats_.last_scene_change_ms = double(NowMicros() - scene_change_started_) / 1e3;
  scene_change_started_ = 0;
  char text[96];
  std::snprintf(text, sizeof text, "Scene %.40s shown %.1f ms after its load began",
                engine_.active_scene_name().c_str(), stats_.last_scene_change_ms);
  Log::Info(text);
}

int DesktopLoop::Run() {
  if (!options_.screenshot.empty()) {
    return RunForScreenshot();
  }

  int64_t last_frame = NowMicros();
  int64_t next_due = last_frame;
  int64_t longest_step = kMaxFrameMicros;
  int calm_frames = 0;
  bool first = true;
  while (!engine_.has_quit()) {
    // Wait for the frame's time, taking events as they come. Input while calm runs the next
    // frame at once. Waiting pumps the events once; only a frame that is already late polls.
    SDL_Event event;
    bool waited = false;
    for (;;) {
      const int64_t remaining = next_due - NowMicros();
      if (remaining <= 0) {
        if (!waited) {
          while (SDL_PollEvent(&event)) {
            HandleEvent(event);
          }
        }
        break;
      }
      waited = true;
      if (SDL_WaitEventTimeout(&event, int((remaining + 999) / 1000)) == 0) {
        continue;
      }
      bool wakes = false;
      do {
        HandleEvent(event);
        wakes = wakes || event.type != SDL_MOUSEMOTION || input_.touching();
      } while (SDL_PollEvent(&event));
      if (wakes && calm_frames >= kCalmFrames) {
        calm_frames = 0;
        break;
      }
    }

    const int64_t started = NowMicros();
    const int64_t delta = std::clamp<int64_t>(started - last_frame, 0, longest_step);
    last_frame = started;
    RunScript();
    engine_.Frame(delta);
    input_.AfterFrame();
    ++stats_.frames;
    if (engine_.has_quit()) {
      break;
    }
    if (SkipsDrawing(NoteSceneLoad(started))) {
      next_due = NowMicros();
      calm_frames = 0;
      continue;
    }

    const bool drew = DrawIfChanged(force_draw_);
    if (drew) {
      force_draw_ = false;
      SDL_RenderPresent(window_.renderer());
      ++stats_.drawn;
    }
    ReportSceneChange(drew);
    if (first) {
      first = false;
      stats_.first_frame_ms = double(RealtimeNanos() - options_.launch_realtime_ns) / 1e6;
      char text[64];
      std::snprintf(text, sizeof text, "First frame shown after %.1f ms", stats_.first_frame_ms);
      Log::Info(text);
      if (options_.after_first_frame) {
        options_.after_first_frame();
      }
    }

    // Pace: the next frame is one period after this one was due; a late frame does not make
    // the next ones hurry. After half a second in which nothing on screen changed (a tenth
    // after a lone change while resting), the loop rests until the next timed routine, invoke
    // or tween is due, or input or posted work comes; routines that want every frame are
    // served four times a second meanwhile.
    const int rate = engine_.application().target_frame_rate();
    const int64_t period = 1000000 / (rate > 0 && rate <= 240 ? rate : 60);
    calm_frames = CalmFramesAfter(calm_frames, drew, Calm());
    next_due = std::max(next_due + period, NowMicros() - period / 2);
    longest_step = kMaxFrameMicros;
    if (calm_frames >= kCalmFrames) {
      next_due = std::max(next_due, started + RestMicros(engine_));
      longest_step = next_due - started + kMaxFrameMicros;
    }
  }
  Log::Info("Frames: " + std::to_string(stats_.frames) + " run, " + std::to_string(stats_.drawn) +
            " drawn");
  return 0;
}

}  // namespace engine::sdl
