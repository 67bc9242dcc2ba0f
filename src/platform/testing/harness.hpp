// The headless harness: a fresh engine with a temporary data folder, seeded random streams, a
// settable wall clock, platform and network, frames of 1/60 s unless a test sets another, and
// the audio system on the recording null device. Tests load scenes, step frames, click buttons
// and read what a player would see and what was stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/time.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/store/save_package.hpp"

namespace engine {
class AudioSystem;
}

namespace engine::testing {

// 2026-01-01 00:00 UTC.
inline constexpr int64_t kDefaultStartTicks = 639028224000000000LL;
// 1/60 s rounded up, so that a wait of k/60 s ends on exactly the k-th frame.
inline constexpr int64_t kFrameMicros = 16667;

struct HarnessOptions {
  uint64_t seed = 1;
  RuntimePlatform platform = RuntimePlatform::kDesktop;
  std::filesystem::path data_dir;  // a fresh temporary folder when empty (removed afterwards)
  int64_t start_ticks = kDefaultStartTicks;
  bool echo_log = false;        // also print log lines to stderr
  bool developer_mode = false;  // as the desktop game's --dev
};

// Registers the scenes a fresh harness knows: the game's, or none for the engine's own tests.
void RegisterDefaultScenes(Engine& engine);

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  AudioSystem& audio() { return *audio_; }
  PreferenceStore& prefs();
  SavePackage& save_package();
  ManualWallClock& clock() { return *clock_; }
  // The stand-ins of the online services: their scripts and the requests they took.
  services::PlatformServices& services() { return *services_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }

  void set_platform(RuntimePlatform platform) { engine_->application().set_platform(platform); }
  void set_developer_mode(bool value) { engine_->application().set_developer_mode(value); }
  void set_reachability(NetworkReachability value) {
    engine_->application().set_reachability(value);
  }

  // Loads a scene at once (its Awake and OnEnable run; Start comes with the first step).
  bool load_scene(std::string_view name);
  void step(int frames = 1);
  // The length of every later frame (1/60 s unless set), to play as a slow machine would.
  void set_frame_micros(int64_t micros) { frame_micros_ = micros; }
  // Steps whole frames until at least `seconds` of game time have passed.
  void advance(double seconds);
  // Steps until `predicate` holds or `max_seconds` pass; returns whether it held.
  bool run_until(const std::function<bool()>& predicate, double max_seconds = 30.0);

  // By path from a root ("Canvas/Panel/Deal") or, without a slash, by name anywhere (depth
  // first). Inactive objects are found too.
  GameObject* find(std::string_view path) const;
  bool is_active(std::string_view path) const;
  // Clicks the button at `path`; false when it is missing, inactive or not interactable.
  bool click(std::string_view path);
  // The text of the label at `path` ("" when missing).
  std::string text(std::string_view path) const;
  // Key down on the next frame, up on the one after.
  void press_key(Key key);

  std::string log_text() const;
  void clear_log();
  // The newest clip names played (up to AudioSystem::kPlayedClipWindow), oldest first.
  std::vector<std::string> played_clips() const;
  void clear_played_clips();
  const std::vector<std::string>& scene_load_requests() const {
    return engine_->scene_load_requests();
  }

  // An orderly quit of the application (OnApplicationQuit, preferences saved).
  void quit();

 private:
  std::filesystem::path data_dir_;
  bool owns_data_dir_ = false;
  ManualWallClock* clock_ = nullptr;
  int64_t frame_micros_ = kFrameMicros;
  std::unique_ptr<Engine> engine_;
  AudioSystem* audio_ = nullptr;
  services::PlatformServices* services_ = nullptr;
  std::vector<Key> keys_to_release_;
};

}  // namespace engine::testing
