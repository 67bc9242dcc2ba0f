/*
 * Runs a whole engine without a window for tests, on a data folder of its own and a wall clock the
 * test sets. The constructor prepares the log, the folder, the engine, its services and the scenes
 * in that order, and the destructor undoes the engine before the folder. Frames are run in step()
 * alone; advance() and run_until() loop over it, and all three stop once the engine has quit. The
 * queries and clicks go through find().
 */
#include "platform/testing/harness.hpp"

#include <unistd.h>
#include <atomic>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/store/storage.hpp"

namespace engine::testing {
namespace {

// Audio events kept for the tests to read: many more than a test makes, few enough to keep a
// long benchmark flat.
constexpr size_t kAudioEventWindow = 4096;

// The process id keeps parallel test processes apart and the counter keeps harnesses within one
// process apart. create_directory returns false for a folder that already exists, perhaps left by
// an earlier process with the same id, and the loop then tries the next number. Other errors
// throw.
std::filesystem::path MakeTemporaryFolder() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("velmora-test-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)));
    if (std::filesystem::create_directory(candidate))
      return candidate;
  }
}

// Tests the object itself before its children, so with duplicate names a parent wins over its
// descendants. The cast lets the const lookups hand out objects a test may change.
GameObject* FindByName(const GameObject& object, std::string_view name) {
  if (object.name() == name)
    return const_cast<GameObject*>(&object);
  for (const auto& child : object.children()) {
    if (GameObject* found = FindByName(*child, name))
      return found;
  }
  return nullptr;
}

}  // namespace

Harness::Harness(HarnessOptions options) {
  // The log is shared by the whole process. Capture starts empty and before the engine is built,
  // so messages from opening the storage are caught too.
  Log::set_capture_enabled(true);
  Log::clear_capture();
  Log::set_stderr_enabled(options.echo_log);
  if (options.data_dir.empty()) {
    data_dir_ = MakeTemporaryFolder();
    owns_data_dir_ = true;
  } else {
    // A folder given by the test is not owned and stays on disk, so a later harness can start from
    // the same files.
    data_dir_ = options.data_dir;
  }
  auto clock = std::make_unique<ManualWallClock>(options.start_ticks);
  // Taken before the clock moves into the engine options; the pointer is valid only as long as
  // engine_ lives, as are audio_ and services_.
  clock_ = clock.get();
  EngineOptions engine_options;
  engine_options.data_folder = data_dir_;
  engine_options.assets_folder = VELMORA_SOURCE_ASSETS_DIR;
  engine_options.seed = options.seed;
  engine_options.platform = options.platform;
  engine_options.wall_clock = std::move(clock);
  engine_ = std::make_unique<Engine>(std::move(engine_options));
  audio_ = &engine_->AddService(std::make_unique<AudioSystem>(*engine_));
  engine_->application().set_developer_mode(options.developer_mode);
  audio_->set_event_window(kAudioEventWindow);
  services_ = &engine_->AddService(std::make_unique<services::PlatformServices>(*engine_));
  RegisterDefaultScenes(*engine_);
}

Harness::~Harness() {
  // The engine goes first, so that nothing in it still uses the folder when that is removed.
  engine_.reset();
  if (owns_data_dir_) {
    std::error_code ignored;
    std::filesystem::remove_all(data_dir_, ignored);
  }
  Log::set_stderr_enabled(true);
}

PreferenceStore& Harness::prefs() {
  return engine_->prefs();
}
SavePackage& Harness::save_package() {
  return engine_->save_package();
}

bool Harness::load_scene(std::string_view name) {
  return engine_->LoadSceneNow(name);
}

void Harness::step(int frames) {
  for (int i = 0; i < frames && !engine_->has_quit(); ++i) {
    engine_->Frame(frame_micros_);
    // Releases are queued after the frame that saw the key go down, so the key is held for one
    // full frame. Clearing the list keeps a release from being queued again.
    for (Key key : keys_to_release_)
      engine_->input().QueueKey(key, false);
    keys_to_release_.clear();
  }
}

void Harness::advance(double seconds) {
  // The target counts from the current time, so overshoot is not carried over. With 16667 us
  // frames, advance(0.1) aims 100000 us ahead and takes 6 frames, 100002 us.
  const int64_t target = engine_->time().now_us() + std::llround(seconds * 1e6);
  while (engine_->time().now_us() < target && !engine_->has_quit())
    step();
}

bool Harness::run_until(const std::function<bool()>& predicate, double max_seconds) {
  const int64_t limit = engine_->time().now_us() + std::llround(max_seconds * 1e6);
  // The predicate is tested before the limit, so one that already holds costs no frame, and one
  // that comes true on the last frame still counts.
  while (!predicate()) {
    if (engine_->time().now_us() >= limit || engine_->has_quit())
      return false;
    step();
  }
  return true;
}

GameObject* Harness::find(std::string_view path) const {
  if (path.find('/') != std::string_view::npos)
    return engine_->Find(path, true);
  // Roots are searched in order, and the first match ends the search.
  for (const auto& root : engine_->roots()) {
    if (GameObject* found = FindByName(*root, path))
      return found;
  }
  return nullptr;
}

bool Harness::is_active(std::string_view path) const {
  GameObject* object = find(path);
  return object != nullptr && object->active_in_hierarchy();
}

bool Harness::click(std::string_view path) {
  GameObject* object = find(path);
  if (object == nullptr)
    return false;
  Button* button = object->GetComponent<Button>();
  return button != nullptr && button->Click();
}

std::string Harness::text(std::string_view path) const {
  GameObject* object = find(path);
  Label* label = object ? object->GetComponent<Label>() : nullptr;
  // A missing object, an object without a label and an empty label all give "".
  return label ? label->text() : std::string();
}

void Harness::press_key(Key key) {
  engine_->input().QueueKey(key, true);
  keys_to_release_.push_back(key);
}

std::string Harness::log_text() const {
  return Log::captured_text();
}
void Harness::clear_log() {
  Log::clear_capture();
}

std::vector<std::string> Harness::played_clips() const {
  const auto& played = audio_->played_clips();
  // A copy, so the result stays as it is when more clips play or the record is cleared.
  return {played.begin(), played.end()};
}

void Harness::clear_played_clips() {
  audio_->clear_played_clips();
}

void Harness::quit() {
  engine_->QuitNow();
}

}  // namespace engine::testing
