// The desktop game: a portrait window on SDL2 that runs the game's scenes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/data_folder_lock.hpp"
#include "app/options.hpp"
#include "app/paths.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/draw_list.hpp"
#include "platform/engine/render/letterbox.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/sdl/desktop_loop.hpp"
#include "platform/sdl/image_prefetch.hpp"
#include "platform/sdl/sdl_audio_device.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/texture_cache.hpp"
#include "platform/services/platform_services.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr uintmax_t kLogRotateBytes = 1 << 20;
constexpr int64_t kFirstFrameMicros = 16667;

int64_t RealtimeNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// When the process was launched: the bench script passes it in, else main's own start.
int64_t LaunchNanos() {
  if (const char* given = std::getenv("VELMORA_LAUNCH_NS")) {
    char* end = nullptr;
    const long long value = std::strtoll(given, &end, 10);
    if (end != given && *end == '\0' && value > 0) {
      return value;
    }
  }
  return RealtimeNanos();
}

// The log file grows across runs; past a megabyte the old one is kept once beside it.
void OpenLogFile(const std::filesystem::path& data_folder) {
  const std::filesystem::path log = data_folder / "velmora.log";
  std::error_code error;
  if (std::filesystem::file_size(log, error) > kLogRotateBytes && !error) {
    std::filesystem::rename(log, data_folder / "velmora.log.old", error);
  }
  engine::Log::set_file(log);
}

// The window's icon: the game's own (scripts/make_art draws it); none when the art is missing.
std::filesystem::path WindowIcon(const std::filesystem::path& assets_folder) {
  if (assets_folder.empty()) {
    return {};
  }
  const std::filesystem::path icon = assets_folder / "sprites/menu/app_icon.png";
  std::error_code error;
  return std::filesystem::is_regular_file(icon, error) ? icon : std::filesystem::path{};
}

const char* PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::kDesktop:
      return "desktop";
    case engine::RuntimePlatform::kAndroid:
      return "android";
    case engine::RuntimePlatform::kIPhone:
      return "iphone";
  }
  return "?";
}

// The first line of each session in the log file.
std::string SessionLine(const std::filesystem::path& data_folder, engine::RuntimePlatform platform,
                        uint64_t seed, const std::string& start_scene) {
  return std::string("Session: velmora ") + VELMORA_VERSION + ", data folder " +
         data_folder.string() + ", platform " + PlatformName(platform) + ", seed " +
         std::to_string(seed) + ", start scene " + (start_scene.empty() ? "none" : start_scene);
}

std::string StartScene(engine::Engine& engine, const velmora::DesktopOptions& options) {
  if (!options.scene.empty()) {
    if (engine.HasScene(options.scene)) {
      return options.scene;
    }
    engine::Log::Error("Scene '" + options.scene + "' does not exist; starting at the first scene");
  }
  for (const char* name : {"Menu", "GameTest"}) {
    if (engine.HasScene(name)) {
      return name;
    }
  }
  return {};
}

// The engine with its start scene loaded and the scene's first frame run (its Starts set most
// of the sprites), and the images that frame shows decoding on worker threads.
std::unique_ptr<engine::Engine> StartEngine(const velmora::DesktopOptions& options,
                                            const std::filesystem::path& data_folder,
                                            const std::filesystem::path& assets_folder,
                                            engine::PixelRect planned,
                                            engine::sdl::ImagePrefetch& prefetch) {
  engine::EngineOptions engine_options;
  engine_options.data_folder = data_folder;
  engine_options.assets_folder = assets_folder;
  engine_options.platform = options.platform;
  engine_options.seed = options.seed_given ? options.seed : uint64_t(RealtimeNanos());
  const uint64_t seed = engine_options.seed;
  auto engine = std::make_unique<engine::Engine>(std::move(engine_options));
  engine->AddService(std::make_unique<engine::AudioSystem>(*engine));
  engine->application().set_developer_mode(options.developer);
  engine->application().set_reachability(options.offline
                                             ? engine::NetworkReachability::kNotReachable
                                             : engine::NetworkReachability::kViaLocalAreaNetwork);
  // The online services' stand-ins: ads, sign-in and leaderboards show as screens of their own.
  engine->AddService(std::make_unique<engine::services::PlatformServices>(*engine));
  // The screen as it will most likely be; the loop corrects it once the window is there.
  engine::sdl::SetScreenArea(*engine, planned);
  // Touches reach buttons through an event system; the front end keeps one across scenes.
  engine::GameObject* events = engine->CreateObject("EventSystem");
  events->AddComponent<engine::EventSystem>();
  engine->DontDestroyOnLoad(events);
  velmora::RegisterScenes(*engine);
  const std::string start = StartScene(*engine, options);
  engine::Log::WriteSessionLine(SessionLine(data_folder, options.platform, seed, start));
  if (start.empty() || !engine->LoadSceneNow(start)) {
    engine::Log::Error("There is no scene to start; the window stays empty");
  }
  engine->Frame(kFirstFrameMicros);
  engine::DrawListCollector collector;
  engine::DrawList first_frame;
  collector.Collect(*engine, planned, first_frame);
  engine::sdl::PrefetchSprites(first_frame, prefetch);
  return engine;
}

// The sound device opens after the first frame is on screen: connecting to the sound server
// takes longer than everything else at start-up. Without a device the silent one stays.
void OpenAudio(engine::Engine& engine) {
  if (std::unique_ptr<engine::AudioDevice> device = engine::OpenSdlAudioDevice()) {
    engine.service<engine::AudioSystem>().set_device(std::move(device));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t launch_ns = LaunchNanos();
  // Images are decoded into large buffers on worker threads and freed soon after: keep every
  // large buffer its own mapping, so freeing one returns it to the system at once (glibc would
  // otherwise raise the threshold and keep freed images in its heaps).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The few worker threads (start-up, image decoding) share the main heap rather than each
  // keeping one of its own.
  mallopt(M_ARENA_MAX, 1);
  const velmora::ParsedOptions parsed =
      velmora::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  const velmora::DesktopOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), velmora::UsageText().c_str());
    return 2;
  }
  if (options.show_help) {
    std::printf("%s", velmora::UsageText().c_str());
    return 0;
  }
  if (options.show_version) {
    std::printf("velmora %s\n", VELMORA_VERSION);
    return 0;
  }

  const std::filesystem::path data_folder =
      options.data_dir.empty() ? velmora::DefaultDataFolder() : options.data_dir;
  std::error_code error;
  std::filesystem::create_directories(data_folder, error);
  if (error) {
    engine::Log::Error("The data folder " + data_folder.string() +
                       " cannot be made: " + error.message());
  }
  // One copy of the game per data folder: a second one would overwrite the first one's saves.
  const velmora::DataFolderLock lock(data_folder);
  if (lock.state() == velmora::DataFolderLock::State::kInUse) {
    std::fprintf(stderr, "velmora: %s\n", lock.message().c_str());
    return 1;
  }
  engine::Log::set_level(options.log_level);
  engine::Log::HoldFileLines();
  OpenLogFile(data_folder);
  if (lock.state() == velmora::DataFolderLock::State::kUnavailable) {
    engine::Log::Warning(lock.message());
  }
  for (const std::string& warning : parsed.warnings) {
    engine::Log::Warning(warning);
  }
  const std::filesystem::path assets_folder = velmora::FindAssetsFolder(options.assets_dir);
  if (assets_folder.empty()) {
    engine::Log::Warning("No assets folder found; the game is drawn without images");
  }

  IMG_Init(IMG_INIT_PNG);
  // The engine and its start scene are built on a worker thread while this one opens the
  // window, so the window maps as soon as a bare SDL window would and the first frame's images
  // decode meanwhile.
  const engine::PixelRect planned =
      engine::LetterboxArea(options.window_width > 0 ? options.window_width : 450,
                            options.window_height > 0 ? options.window_height : 1100);
  std::unique_ptr<engine::Engine> engine;
  engine::sdl::ImagePrefetch prefetch;
  std::thread builder(
      [&] { engine = StartEngine(options, data_folder, assets_folder, planned, prefetch); });
  engine::sdl::SetVideoHints(options.renderer);
  const std::string no_display = engine::sdl::StartVideo();
  std::unique_ptr<engine::sdl::SdlWindow> window;
  if (no_display.empty()) {
    engine::sdl::WindowOptions window_options;
    window_options.width = options.window_width;
    window_options.height = options.window_height;
    window_options.renderer = options.renderer;
    window_options.icon = WindowIcon(assets_folder);
    window = engine::sdl::SdlWindow::Open(window_options);
    TTF_Init();
  }
  builder.join();

  int exit_code = 1;
  if (!no_display.empty()) {
    engine::Log::Error(no_display);
  } else if (window != nullptr) {
    engine::sdl::LoopOptions loop_options;
    loop_options.screenshot = options.screenshot;
    loop_options.screenshot_after = options.screenshot_after;
    loop_options.script = options.script;
    loop_options.launch_realtime_ns = launch_ns;
    if (options.audio && options.screenshot.empty()) {
      loop_options.after_first_frame = [&engine] { OpenAudio(*engine); };
    }
    engine::sdl::InputOptions input_options;
    input_options.developer_keys = options.developer;
    input_options.back_key = options.platform == engine::RuntimePlatform::kAndroid;
    engine::sdl::DesktopLoop loop(*engine, *window, assets_folder, input_options,
                                  std::move(loop_options), &prefetch);
    exit_code = loop.Run();
  }
  // The loop and its textures are gone before the window; the engine has quit (and written
  // the settings) in the loop, or does so here.
  engine->QuitNow();
  window.reset();
  engine.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  engine::Log::set_file({});
  return exit_code;
}
