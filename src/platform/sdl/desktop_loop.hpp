// The desktop game's loop: SDL events become engine input, the engine runs a frame at the
// target rate (paced by its own clock, waiting on events meanwhile), and the window is redrawn
// only where the frame looks different from the one on screen. Once the screen has stood still
// for half a second with no tween, touch or sound change under way, the loop rests: the next
// frame comes when a timed routine, an invoke or a delayed tween is due, when input or work
// posted from another thread arrives, four times a second while a routine wants every frame,
// and at least once a second. Game time counts the rest whole, so timed waits end on time.
//
// A frame that loads a scene is not drawn: the new scene has not started yet (its Starts set
// much of what it shows), so its first frame runs at once and is the first one drawn, with its
// images decoded side by side on worker threads. The old scene's textures go before that.
//
// For screenshots the loop instead runs fixed 1/60 s frames as fast as it can until the asked
// game time, drawing each as it would be drawn on screen, saves the PNG and quits, so a
// screenshot shows the same moment however busy the machine is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.hpp"
#include "platform/engine/render/draw_list.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace engine {
class Engine;
}

namespace engine::sdl {

// One step of a scripted session (used by the screen tests): at a game time, tap an object
// where it shows (through the real input path), click its button directly, or press a key.
struct ScriptStep {
  enum class Action { kTap, kClick, kKey };
  double at_seconds = 0.0;
  Action action = Action::kTap;
  std::string target;  // object path for taps and clicks
  Key key = Key::kReturn;
};

struct LoopOptions {
  std::filesystem::path screenshot;  // empty: play normally
  double screenshot_after = 0.0;     // game seconds
  std::vector<ScriptStep> script;
  // Runs once, right after the first frame is on screen (slow device set-up goes here).
  std::function<void()> after_first_frame;
  int64_t launch_realtime_ns = 0;  // when the process was launched, to report the first frame
};

struct LoopStats {
  int64_t frames = 0;  // engine frames
  int64_t drawn = 0;   // frames drawn and presented
  double first_frame_ms = 0.0;
  double last_scene_change_ms = 0.0;  // see DesktopLoop::ReportSceneChange
};

// The engine's screen as the window's drawn area: its size, and its safe area (run as an
// iPhone, a notch across the top).
void SetScreenArea(Engine& engine, PixelRect area);

class DesktopLoop {
 public:
  // `prefetch` (optional) holds the start scene's images, decoded ahead.
  DesktopLoop(Engine& engine, SdlWindow& window, const std::filesystem::path& assets_folder,
              InputOptions input, LoopOptions options, ImagePrefetch* prefetch = nullptr);
  ~DesktopLoop();

  // Runs until the engine has quit; returns the process exit code.
  int Run();
  const LoopStats& stats() const { return stats_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void UpdateScreen();
  void RunScript();
  bool DrawIfChanged(bool force);
  // After frames drawn change by change: whether the output equals a whole redraw of it.
  bool MatchesWholeDraw();
  // Nothing on the way that needs every frame: no running tween, touch, changing sound,
  // posted work or script step.
  bool Calm();
  // Whether a sound started, stopped or changed its volume since the last call.
  bool SoundChanged();
  int RunForScreenshot();
  // After each frame: whether it loaded a scene (the start scene aside). A scene change is
  // timed from the start of the frame that loaded the scene to the first frame drawn after the
  // new scene has run a whole frame of its own.
  bool NoteSceneLoad(int64_t frame_started);
  // Whether to leave this frame undrawn: it loaded a scene, and the frame before was drawn (a
  // scene that loads another at once every frame is still shown).
  bool SkipsDrawing(bool loaded);
  void ReportSceneChange(bool drew);

  Engine& engine_;
  SdlWindow& window_;
  LoopOptions options_;
  TextureCache textures_;
  TextRenderer texts_;
  SceneRenderer renderer_;
  DrawListCollector collector_;
  SdlInput input_;
  DrawList current_;
  DrawList shown_;
  bool force_draw_ = true;
  size_t next_step_ = 0;
  std::vector<std::pair<int64_t, Vec2>> pending_releases_;  // frame, window point
  std::vector<std::pair<int64_t, Key>> pending_key_ups_;
  std::vector<float> sound_state_;  // as last seen
  std::vector<float> sound_next_;
  uint32_t wake_event_ = 0;  // pushed when work is posted from another thread
  LoopStats stats_;
  ImagePrefetch* prefetch_;
  // The next frame drawn decodes its sprites ahead first; the pictures it does not take are
  // freed after it (the start scene's were started before the loop).
  bool prefetch_sprites_ = false;
  bool release_prefetched_ = true;
  uint64_t scenes_loaded_ = 0;  // as last seen
  bool skipped_drawing_ = false;
  int64_t scene_change_started_ = 0;  // 0: no change waiting to be shown
  bool new_scene_ran_ = false;        // the new scene has run a frame since its load
};

}  // namespace engine::sdl
