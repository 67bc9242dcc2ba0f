// The engine: owns the scene tree, the frame loop and every subsystem a component reaches.
//
// One frame, in this order:
//   1. time advances, the input snapshot is taken, the per-frame services' Update runs (the
//      audio system's sources move on), posted main-thread work runs
//   2. pending Starts    3. Update    4. routines due    5. invokes due    6. tweens
//   7. LateUpdate        8. end-of-frame routines         9. deferred destroys
//  10. a requested scene load (LoadScene, or LoadSceneNow from a hook), then a requested quit
//
// Any hook may load a scene, quit, create or destroy objects: objects go only in phases 9 and 10,
// and the behaviour list is compacted only between passes, so no pass loses what it walks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/frame_service.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/invoke.hpp"
#include "platform/engine/main_thread_queue.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/time.hpp"

namespace engine {

class PreferenceStore;
class Resources;
class SavePackage;
class Storage;
class TweenManager;

enum class FramePhase {
  kIdle = 0,
  kBegin = 1,
  kStart = 2,
  kUpdate = 3,
  kRoutines = 4,
  kInvokes = 5,
  kTweens = 6,
  kLateUpdate = 7,
  kEndOfFrame = 8,
  kDestroy = 9,
  kSceneLoad = 10,
};

// A template: builds a fresh tree under the root that Instantiate creates for it.
struct Prefab {
  std::string name;
  TransformKind kind = TransformKind::kWorld;
  std::function<void(GameObject& root)> build;
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineOptions {
  std::filesystem::path data_folder;    // where the stores and the log live
  std::filesystem::path assets_folder;  // where resources are found
  uint64_t seed = 1;                    // seeds both random streams
  RuntimePlatform platform = RuntimePlatform::kDesktop;
  std::unique_ptr<WallClock> wall_clock;  // the system clock when null
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that runs now: the newest one alive (a test may make a second one for a while).
  static Engine* current();

  // --- objects
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr,
                           TransformKind kind = TransformKind::kWorld);
  GameObject* CreateUIObject(std::string name, GameObject* parent) {
    return CreateObject(std::move(name), parent, TransformKind::kRect);
  }
  // Builds the prefab's tree; Awake and OnEnable run inside the call, Start next frame.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // Deferred to the destroy phase of this frame, or of the first frame after the delay.
  void Destroy(Object* object, float delay_seconds = 0.0f);
  void DontDestroyOnLoad(GameObject* object);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Finds by path from the roots ("Canvas/Panel/Deal"); inactive objects too when asked.
  GameObject* Find(std::string_view path, bool include_inactive = false) const;
  template <class T>
  T* FindObjectOfType() const;

  // --- scenes
  // A name or build index that is already taken is an error: logged, and the first one stays.
  bool RegisterScene(std::string name, int build_index, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Deferred to the scene-load phase. An unknown name logs an error and changes nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int build_index);
  // Loads at once when no hook runs (the harness and the front end at start-up). Asked for while
  // hooks run (in a frame, a scene load or a quit, or in the Awake, OnEnable and OnDisable that
  // Instantiate, AddComponent, SetActive and set_enabled call), it waits for the scene-load phase
  // of this frame (or of the next) like LoadScene, so the pass in progress never loses its
  // objects. False, with an error, for a scene that is not registered.
  bool LoadSceneNow(std::string_view name);
  const std::string& active_scene_name() const { return active_scene_; }
  // Scenes built so far, the same scene again counted too: a front end tells a new scene by it.
  uint64_t scenes_loaded() const { return scenes_loaded_; }
  // Every load asked for, known or not, in order.
  const std::vector<std::string>& scene_load_requests() const { return scene_load_requests_; }

  // --- the frame
  // Runs one frame. Called from inside a frame (by a hook), it logs an error and does nothing.
  void Frame(int64_t delta_us);
  FramePhase phase() const { return phase_; }
  bool has_quit() const { return has_quit_; }
  // OnApplicationQuit everywhere, preferences saved, every object destroyed. Asked for while
  // hooks run, it happens at the end of this frame (or of the next), after the scene-load phase.
  void QuitNow();

  // --- subsystems
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  WallClock& wall_clock() { return *wall_clock_; }
  void set_wall_clock(std::unique_ptr<WallClock> clock) { wall_clock_ = std::move(clock); }
  Random& random() { return random_; }
  Random& effects_random() { return effects_random_; }
  Input& input() { return input_; }
  Application& application() { return application_; }
  Screen& screen() { return screen_; }
  MainThreadQueue& main_thread() { return main_thread_; }
  RoutineScheduler& routines() { return *routines_; }
  InvokeScheduler& invokes() { return *invokes_; }
  TweenManager& tweens() { return *tweens_; }
  Resources& resources() { return *resources_; }
  Storage& storage() { return *storage_; }
  PreferenceStore& prefs();
  SavePackage& save_package();
  const std::filesystem::path& assets_folder() const { return assets_folder_; }

  // --- per-frame services, added by the composition root
  // Takes ownership. One service per type: a second is refused with an error and the first
  // stays. Returns the service kept.
  template <class T>
  T& AddService(std::unique_ptr<T> service);
  // The service of exactly this type, or null.
  template <class T>
  T* find_service() const;
  // The service of exactly this type. Its absence is a fault of the composition root: logged,
  // then the program stops.
  template <class T>
  T& service() const;

  // State kept per engine for code that would otherwise keep it class-wide, so that every run
  // (every test harness) starts afresh: value-initialised on first use, destroyed with the
  // engine after the scene.
  template <class T>
  T& local();

  // --- used by GameObject and Behaviour
  void OnBehaviourAdded(Behaviour& behaviour);
  void OnActiveChanged(GameObject& object, bool was_active_in_hierarchy);
  void OnEnabledChanged(Behaviour& behaviour);
  bool building() const { return build_depth_ > 0; }

  // All live behaviours in creation order (nulls where some were destroyed this frame).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

 private:
  friend class GameObject;

  struct PendingDestroy {
    Ref<Object> target;
    int64_t due_us;
    int64_t requested_frame;
    bool delayed;
  };

  void BeginBuild() { ++build_depth_; }
  void EndBuild();
  void AwakeAndEnable(GameObject& object);
  bool IsBeingDestroyed(const Behaviour& behaviour) const;
  void RunStarts();
  template <bool Behaviour::*Overrides, class Hook>
  void ForEachRunningBehaviour(Hook hook);
  void RunUpdates();
  void RunLateUpdates();
  void RunDestroys();
  void RunSceneLoad();
  void Load(std::string_view name);
  void Quit();
  bool hooks_running() const { return hooks_running_ > 0; }
  void DestroyNow(GameObject& object);
  void DestroyBehaviourNow(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  void CompactBehaviours();
  void DestroyAllRoots(bool keep_surviving);
  std::unique_ptr<GameObject> TakeRoot(GameObject& object);

  FrameService& AddService(std::type_index type, std::unique_ptr<FrameService> service);
  FrameService* FindService(std::type_index type) const;
  [[noreturn]] void StopOnMissingService(const std::type_info& type) const;
  void UpdateServices();

  struct ServiceEntry {
    std::type_index type;
    std::unique_ptr<FrameService> service;
  };
  struct LocalSlot {
    virtual ~LocalSlot() = default;
  };
  template <class T>
  struct LocalOf : LocalSlot {
    T value{};
  };
  struct LocalEntry {
    std::type_index type;
    std::unique_ptr<LocalSlot> slot;
  };

  struct SceneEntry {
    std::string name;
    int build_index;
    SceneBuilder builder;
  };

  std::filesystem::path assets_folder_;
  GameTime time_;
  std::unique_ptr<WallClock> wall_clock_;
  Random random_;
  Random effects_random_;
  Input input_;
  Application application_;
  Screen screen_;
  MainThreadQueue main_thread_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Resources> resources_;
  std::vector<ServiceEntry> services_;
  std::vector<LocalEntry> locals_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  std::unique_ptr<TweenManager> tweens_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> updaters_;       // those of `behaviours_` with an Update
  std::vector<Behaviour*> late_updaters_;  // and with a LateUpdate
  bool behaviours_dirty_ = false;
  bool starts_may_be_due_ = true;
  std::vector<PendingDestroy> pending_destroys_;
  int build_depth_ = 0;
  int hooks_running_ = 0;     // stretches in which hooks are being called
  int behaviour_passes_ = 0;  // passes over `behaviours_` by index
  FramePhase phase_ = FramePhase::kIdle;
  bool quitting_ = false;
  bool has_quit_ = false;

  std::vector<SceneEntry> scenes_;
  std::optional<std::string> pending_scene_;
  std::string active_scene_;
  uint64_t scenes_loaded_ = 0;
  std::vector<std::string> scene_load_requests_;
};

template <class T>
T& Engine::AddService(std::unique_ptr<T> service) {
  static_assert(std::is_base_of_v<FrameService, T>, "a service derives from FrameService");
  return static_cast<T&>(AddService(typeid(T), std::move(service)));
}

template <class T>
T* Engine::find_service() const {
  return static_cast<T*>(FindService(typeid(T)));
}

template <class T>
T& Engine::service() const {
  if (T* found = find_service<T>())
    return *found;
  StopOnMissingService(typeid(T));
}

template <class T>
T& Engine::local() {
  for (const LocalEntry& entry : locals_) {
    if (entry.type == typeid(T))
      return static_cast<LocalOf<T>&>(*entry.slot).value;
  }
  auto slot = std::make_unique<LocalOf<T>>();
  T& value = slot->value;
  locals_.push_back({typeid(T), std::move(slot)});
  return value;
}

template <class T>
T* Engine::FindObjectOfType() const {
  for (Behaviour* behaviour : behaviours_) {
    if (behaviour == nullptr || !behaviour->game_object().active_in_hierarchy())
      continue;
    if (auto* found = dynamic_cast<T*>(behaviour))
      return found;
  }
  return nullptr;
}

}  // namespace engine
