/*
 * Runs the object tree through its life: builds objects, calls their hooks in order, steps the
 * frame and takes things down again. Behaviours enter through OnBehaviourAdded, are woken at once
 * or when the outermost build ends, are started and updated by Frame, and leave through the
 * destroy functions. Hooks may call back into the engine at nearly any point, so most requests are
 * queued and carried out in a later phase. Two counters guard this: hooks_running_ turns immediate
 * loads and quits into deferred ones, and behaviour_passes_ keeps the behaviour lists from
 * shrinking during a walk.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cassert>

#include "platform/engine/log.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/tween/tween_manager.hpp"
#include "platform/store/storage.hpp"

namespace engine {
namespace {

// Engines alive, oldest first. Tests may make a second harness while one lives; the newest is
// the current one, and the one before it is current again once it goes.
std::vector<Engine*>& live_engines() {
  // A function-local static is built on first use, so an engine made during static initialisation
  // still finds the list ready.
  static std::vector<Engine*> engines;
  return engines;
}

// Every object of a subtree, parents before children, in child order.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children())
    CollectTree(*child, out);
}

// The subtree's objects that are active in the hierarchy (inactive branches are skipped).
void CollectActiveTree(GameObject& object, std::vector<GameObject*>& out) {
  // Only flags from this object downwards are read, not those of its ancestors, so OnActiveChanged
  // checks active_in_hierarchy again before waking anything.
  if (!object.active_self())
    return;
  out.push_back(&object);
  for (const auto& child : object.children())
    CollectActiveTree(*child, out);
}

// Returns handles instead of raw pointers because callers run hooks between entries; each handle
// is tested for null before use.
std::vector<Ref<Behaviour>> BehavioursOf(const std::vector<GameObject*>& objects) {
  std::vector<Ref<Behaviour>> result;
  for (GameObject* object : objects) {
    for (const auto& behaviour : object->behaviours())
      result.emplace_back(behaviour.get());
  }
  return result;
}

// Counts a stretch of work for as long as it lasts: the engine calling hooks (loads and quits
// asked for meanwhile wait for the end of the frame), or a pass over the behaviour list by
// index (the list is not compacted meanwhile).
class ScopedCount {
 public:
  // Scopes nest: an inner one raises the count to 2 and leaves it at 1, so the outer stretch stays
  // protected. The destructor also restores the count on an early return.
  explicit ScopedCount(int& count) : count_(count) { ++count_; }
  ~ScopedCount() { --count_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int& count_;
};

}  // namespace

Engine* Engine::current() {
  return live_engines().empty() ? nullptr : live_engines().back();
}

// The XOR gives effects_random_ a different seed from random_ whatever options.seed is, so both
// streams repeat for a given seed without being the same sequence.
Engine::Engine(EngineOptions options)
    : assets_folder_(std::move(options.assets_folder)),
      wall_clock_(options.wall_clock ? std::move(options.wall_clock)
                                     : std::make_unique<SystemWallClock>()),
      random_(options.seed),
      effects_random_(options.seed ^ 0x9E3779B97F4A7C15ULL) {
  // Registered before the subsystems are built, so Engine::current() already answers with this
  // engine while their constructors run.
  live_engines().push_back(this);
  application_.set_platform(options.platform);
  application_.set_data_folder(options.data_folder);
  std::error_code error;
  // The error_code overload reports failure without throwing. A folder that already exists is no
  // error, and after a real failure construction still goes on.
  std::filesystem::create_directories(options.data_folder, error);
  if (error)
    Log::Error("Could not create the data folder " + options.data_folder.string());
  storage_ = std::make_unique<Storage>(options.data_folder / "velmora.db");
  resources_ = std::make_unique<Resources>(assets_folder_);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  invokes_ = std::make_unique<InvokeScheduler>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
}

Engine::~Engine() {
  // Hooks still see every subsystem while the tree goes.
  DestroyAllRoots(false);
  tweens_.reset();
  routines_.reset();
  invokes_.reset();
  // Per-engine state outlives the tree, so OnDisable and OnDestroy could still use local() above.
  locals_.clear();
  // Services go last-added first: a later one may use an earlier one.
  while (!services_.empty())
    services_.pop_back();
  resources_.reset();
  storage_.reset();
  // Removed last, so the engine remains in the list while its objects and subsystems are torn
  // down. It is erased by value because it need not be the newest.
  std::erase(live_engines(), this);
}

PreferenceStore& Engine::prefs() {
  return storage_->prefs();
}
SavePackage& Engine::save_package() {
  return storage_->save_package();
}

// --- services

FrameService& Engine::AddService(std::type_index type, std::unique_ptr<FrameService> service) {
  // On a duplicate the incoming service is freed when this call returns, and the caller gets the
  // first one. The match is on the exact type, which keeps the downcast in the AddService template
  // valid.
  if (FrameService* existing = FindService(type)) {
    Log::Error("A second service of one type was added; the first stays");
    return *existing;
  }
  FrameService& added = *service;
  services_.push_back({type, std::move(service)});
  return added;
}

FrameService* Engine::FindService(std::type_index type) const {
  for (const ServiceEntry& entry : services_) {
    if (entry.type == type)
      return entry.service.get();
  }
  return nullptr;
}

void Engine::StopOnMissingService(const std::type_info& type) const {
  detail::StopProgram("No " + detail::ReadableTypeName(type) +
                      " was added to the engine (its composition root adds it); stopping");
}

// A service added during the pass is first updated next frame.
void Engine::UpdateServices() {
  // Walks by index up to a count taken beforehand: an Update that adds a service may reallocate
  // the vector, which would invalidate iterators.
  const size_t count = services_.size();
  for (size_t i = 0; i < count; ++i)
    services_[i].service->Update();
}

// --- objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent, TransformKind kind) {
  // The raw pointer is taken before ownership moves to the parent's children_ or, without a
  // parent, to roots_. Callers never own what they get back.
  auto object = std::make_unique<GameObject>(*this, std::move(name), kind);
  GameObject* raw = object.get();
  if (parent != nullptr) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
  // While the build depth is above zero, OnBehaviourAdded only lists components. The builder can
  // therefore finish and wire the whole tree before the first Awake. An Instantiate inside another
  // build raises the depth from 1 to 2, and its objects wait for the outer EndBuild.
  BeginBuild();
  GameObject* root = CreateObject(prefab.name, parent, prefab.kind);
  if (prefab.build)
    prefab.build(*root);
  EndBuild();
  return root;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
  BeginBuild();
  GameObject* root = CreateObject(prefab.name, parent, prefab.kind);
  if (prefab.build)
    prefab.build(*root);
  // Set after the builder, so it overrides a position given there, and before EndBuild, so Awake
  // and OnEnable already see it.
  root->transform().set_position(position);
  EndBuild();
  return root;
}

void Engine::Destroy(Object* object, float delay_seconds) {
  if (object == nullptr)
    return;
  // Zero and negative delays both count as immediate. Only an immediate request sets
  // destroy_pending_ below; an object with a delay can still be found and started until it is due.
  const bool delayed = delay_seconds > 0.0f;
  pending_destroys_.push_back({Ref<Object>(object),
                               time_.now_us() + (delayed ? SecondsToMicros(delay_seconds) : 0),
                               time_.frame_count(), delayed});
  if (delayed)
    return;
  // The object lives on until RunDestroys, but the flag already keeps it from starting, and Find
  // skips a root that carries it.
  if (auto* game_object = dynamic_cast<GameObject*>(object)) {
    game_object->destroy_pending_ = true;
  } else if (auto* behaviour = dynamic_cast<Behaviour*>(object)) {
    behaviour->destroy_pending_ = true;
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr)
    return;
  // DestroyAllRoots looks at the flag on roots only, so marking a child keeps its whole tree.
  GameObject* root = object;
  while (root->parent() != nullptr)
    root = root->parent();
  root->set_dont_destroy_on_load(true);
}

GameObject* Engine::Find(std::string_view path, bool include_inactive) const {
  // "Canvas/Panel/Deal" splits into the root name "Canvas" and the rest "Panel/Deal". Without a
  // slash the whole path is the root name. Roots may share a name: if one lacks the rest of the
  // path, or the match is inactive and not wanted, the search goes on to the next.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first || root->destroy_pending())
      continue;
    GameObject* found =
        slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    if (found == nullptr)
      continue;
    if (include_inactive || found->active_in_hierarchy())
      return found;
  }
  return nullptr;
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(),
                         [&](const std::unique_ptr<GameObject>& r) { return r.get() == &object; });
  if (it == roots_.end())
    return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  return taken;
}

// --- lifecycle

void Engine::OnBehaviourAdded(Behaviour& behaviour) {
  starts_may_be_due_ = true;
  behaviours_.push_back(&behaviour);
  // The Update and LateUpdate passes visit only those that have the hook.
  if (behaviour.overrides_update_)
    updaters_.push_back(&behaviour);
  if (behaviour.overrides_late_update_)
    late_updaters_.push_back(&behaviour);
  // During a build, or on an inactive object, the component is only listed; EndBuild or
  // OnActiveChanged wakes it later.
  if (!building() && behaviour.game_object().active_in_hierarchy()) {
    const ScopedCount hooks(hooks_running_);
    behaviour.awoken_ = true;
    behaviour.RegisterInstance();
    behaviour.Awake();
    // Awake may have changed everything, so the state is read again. If it disabled and re-enabled
    // the component, OnEnabledChanged has already called OnEnable, and enabled_called_ prevents a
    // second call.
    if (behaviour.enabled_ && !behaviour.destroyed_ &&
        behaviour.game_object().active_in_hierarchy() && !behaviour.enabled_called_) {
      behaviour.enabled_called_ = true;
      behaviour.OnEnable();
    }
  }
}

void Engine::EndBuild() {
  assert(build_depth_ > 0);
  if (--build_depth_ > 0)
    return;
  // Awake and OnEnable for everything the build made, in tree order.
  const ScopedCount hooks(hooks_running_);
  // Every root is walked, not just the new tree. Older behaviours are unaffected because awoken_
  // and enabled_called_ are already set on them.
  std::vector<GameObject*> objects;
  for (const auto& root : roots_)
    CollectActiveTree(*root, objects);
  std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
  for (const Ref<GameObject>& object : handles) {
    if (GameObject* live = object.get())
      AwakeAndEnable(*live);
  }
}

void Engine::AwakeAndEnable(GameObject& object) {
  // A copy of the list, since an Awake may add components to this same object; those are woken by
  // OnBehaviourAdded. Each component gets Awake and then OnEnable before the next one is touched.
  std::vector<Ref<Behaviour>> behaviours;
  for (const auto& behaviour : object.behaviours())
    behaviours.emplace_back(behaviour.get());
  for (const Ref<Behaviour>& handle : behaviours) {
    Behaviour* behaviour = handle.get();
    if (behaviour == nullptr || behaviour->destroyed_ || !object.active_in_hierarchy())
      continue;
    if (!behaviour->awoken_) {
      // Set before the hook runs, so a nested call that reaches this behaviour does not wake it
      // twice.
      behaviour->awoken_ = true;
      behaviour->RegisterInstance();
      behaviour->Awake();
    }
    if (handle && behaviour->enabled_ && !behaviour->enabled_called_ &&
        object.active_in_hierarchy()) {
      behaviour->enabled_called_ = true;
      behaviour->OnEnable();
    }
  }
}

void Engine::OnActiveChanged(GameObject& object, bool was_active_in_hierarchy) {
  starts_may_be_due_ = true;
  if (building())
    return;  // the end of the build wakes what is active
  const ScopedCount hooks(hooks_running_);
  if (!was_active_in_hierarchy) {
    std::vector<GameObject*> objects;
    CollectActiveTree(object, objects);
    std::vector<Ref<GameObject>> handles(objects.begin(), objects.end());
    for (const Ref<GameObject>& handle : handles) {
      // An object switched on below an inactive parent is still inactive in the hierarchy, and an
      // earlier hook may have switched this one off again; both are passed over.
      if (GameObject* live = handle.get(); live && live->active_in_hierarchy())
        AwakeAndEnable(*live);
    }
    return;
  }
  // Going inactive: OnDisable where it was enabled, and every routine of the subtree stops.
  std::vector<GameObject*> objects;
  // Takes inactive branches too. Whether OnDisable is due is decided by enabled_called_, so a
  // child that was already inactive gets no second call.
  CollectTree(object, objects);
  for (const Ref<Behaviour>& handle : BehavioursOf(objects)) {
    Behaviour* behaviour = handle.get();
    if (behaviour == nullptr)
      continue;
    routines_->StopAllOf(*behaviour);
    if (behaviour->enabled_called_) {
      behaviour->enabled_called_ = false;
      behaviour->OnDisable();
    }
  }
}

void Engine::OnEnabledChanged(Behaviour& behaviour) {
  starts_may_be_due_ = true;
  // Before Awake the changed flag is enough: the later wake-up reads enabled_ and calls OnEnable
  // only if it is set.
  if (building() || !behaviour.awoken_ || behaviour.destroyed_)
    return;
  if (!behaviour.game_object().active_in_hierarchy())
    return;
  const ScopedCount hooks(hooks_running_);
  if (behaviour.enabled_ && !behaviour.enabled_called_) {
    behaviour.enabled_called_ = true;
    behaviour.OnEnable();
  } else if (!behaviour.enabled_ && behaviour.enabled_called_) {
    behaviour.enabled_called_ = false;
    behaviour.OnDisable();
  }
}

// --- destruction

void Engine::Unregister(Behaviour& behaviour) {
  // Slots are set to null, not erased, because a pass may be walking these lists by index.
  // CompactBehaviours closes the gaps later.
  for (std::vector<Behaviour*>* list : {&behaviours_, &updaters_, &late_updaters_}) {
    auto it = std::find(list->begin(), list->end(), &behaviour);
    if (it != list->end())
      *it = nullptr;
  }
  behaviours_dirty_ = true;
}

void Engine::CompactBehaviours() {
  // Erasing during a pass would shift entries. With five entries and the pass at index 3, removing
  // slot 1 would move the last one to index 3, where it is never visited, and index 4 would lie
  // past the end. The dirty flag stays set until a later call finds no pass running.
  if (!behaviours_dirty_ || behaviour_passes_ > 0)
    return;
  std::erase(behaviours_, nullptr);
  std::erase(updaters_, nullptr);
  std::erase(late_updaters_, nullptr);
  behaviours_dirty_ = false;
}

void Engine::DestroyBehaviourNow(Behaviour& behaviour) {
  if (behaviour.destroyed_)
    return;
  routines_->StopAllOf(behaviour);
  if (behaviour.enabled_called_) {
    behaviour.enabled_called_ = false;
    behaviour.OnDisable();
  }
  // Set before OnDestroy, so a nested destroy of this behaviour returns at the top and a change of
  // its enabled flag there calls no hook.
  behaviour.destroyed_ = true;
  if (behaviour.awoken_)
    behaviour.OnDestroy();
  routines_->StopAllOf(behaviour);  // OnDestroy may have started one
  // Comes after OnDestroy so that invokes scheduled in that hook are cancelled too.
  invokes_->CancelAllOf(behaviour);
  // Memory is not freed here. RunDestroys erases the component from its owner's list, and
  // DestroyNow releases the whole tree.
  behaviour.MarkDestroyed(behaviour.game_object().name());
  Unregister(behaviour);
}

void Engine::DestroyNow(GameObject& object) {
  std::vector<GameObject*> objects;
  CollectTree(object, objects);
  // Two passes: every collected component is disabled before the first OnDestroy runs.
  // DestroyBehaviourNow then finds enabled_called_ false and does not repeat OnDisable.
  const std::vector<Ref<Behaviour>> behaviours = BehavioursOf(objects);
  for (const Ref<Behaviour>& handle : behaviours) {
    Behaviour* behaviour = handle.get();
    if (behaviour == nullptr)
      continue;
    routines_->StopAllOf(*behaviour);
    if (behaviour->enabled_called_) {
      behaviour->enabled_called_ = false;
      behaviour->OnDisable();
    }
  }
  for (const Ref<Behaviour>& handle : behaviours) {
    if (Behaviour* behaviour = handle.get())
      DestroyBehaviourNow(*behaviour);
  }
  for (GameObject* node : objects)
    node->MarkDestroyed(node->name());
  // Takes ownership out of the parent or the root list, so the nodes stay allocated until all
  // hooks have run and are freed together on return.
  std::unique_ptr<GameObject> owned;
  if (object.parent() != nullptr) {
    object.parent()->DetachChild(&object, owned);
  } else {
    owned = TakeRoot(object);
  }
  // `owned` deletes the tree here.
}

void Engine::RunDestroys() {
  const int64_t now = time_.now_us();
  const int64_t frame = time_.frame_count();
  // Due targets are moved out before any hook runs, because OnDisable and OnDestroy may call
  // Destroy and append to pending_destroys_. Such a request waits for the next frame's destroy
  // phase.
  std::vector<Ref<Object>> due;
  std::erase_if(pending_destroys_, [&](const PendingDestroy& pending) {
    if (!pending.target)
      return true;  // already gone
    // A delayed request also needs a later frame than the one it was made in, however short the
    // delay. Asked for in frame 10 at 2,000,000 µs with 0.5 s, it is due at 2,500,000 µs and goes
    // in the first later frame that has reached that time.
    const bool delayed = pending.delayed;
    if (now < pending.due_us || (delayed && frame <= pending.requested_frame))
      return false;
    due.push_back(pending.target);
    return true;
  });
  for (const Ref<Object>& target : due) {
    Object* object = target.get();
    if (object == nullptr)
      continue;  // destroyed twice, or with its parent
    if (auto* game_object = dynamic_cast<GameObject*>(object)) {
      DestroyNow(*game_object);
    } else if (auto* behaviour = dynamic_cast<Behaviour*>(object)) {
      // The owner is fetched first because the erase below deletes the behaviour.
      GameObject& owner = behaviour->game_object();
      DestroyBehaviourNow(*behaviour);
      auto& list = owner.behaviours_;
      std::erase_if(
          list, [behaviour](const std::unique_ptr<Behaviour>& b) { return b.get() == behaviour; });
    }
  }
}

void Engine::DestroyAllRoots(bool keep_surviving) {
  // The roots are copied as handles, since DestroyNow removes entries from roots_ and would upset
  // a direct walk.
  std::vector<Ref<GameObject>> doomed;
  for (const auto& root : roots_) {
    if (!keep_surviving || !root->dont_destroy_on_load())
      doomed.emplace_back(root.get());
  }
  for (const Ref<GameObject>& root : doomed) {
    if (GameObject* live = root.get())
      DestroyNow(*live);
  }
  CompactBehaviours();
}

// --- scenes

bool Engine::RegisterScene(std::string name, int build_index, SceneBuilder builder) {
  for (const SceneEntry& entry : scenes_) {
    if (entry.name == name || entry.build_index == build_index) {
      Log::Error("Scene '" + name + "' (build index " + std::to_string(build_index) +
                 ") not registered: scene '" + entry.name + "' already has " +
                 (entry.name == name ? "that name" : "that build index"));
      return false;
    }
  }
  scenes_.push_back({std::move(name), build_index, std::move(builder)});
  return true;
}

bool Engine::HasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const SceneEntry& entry) { return entry.name == name; });
}

void Engine::LoadScene(std::string_view name) {
  // Recorded before the name is checked, so failed requests appear in the list as well.
  scene_load_requests_.emplace_back(name);
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // There is one slot, so the last valid request wins: asking for A and then B in one frame loads
  // only B.
  pending_scene_ = std::string(name);
}

void Engine::LoadScene(int build_index) {
  for (const SceneEntry& entry : scenes_) {
    if (entry.build_index == build_index) {
      LoadScene(entry.name);
      return;
    }
  }
  // An unknown index has no name to record, so index 7 is listed as "#7". A known one is recorded
  // by the call above, under its name.
  scene_load_requests_.push_back(std::string("#").append(std::to_string(build_index)));
  Log::Error("Scene with build index " + std::to_string(build_index) + " couldn't be loaded");
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  // True here means the load was accepted, not that the scene exists yet.
  if (hooks_running()) {
    pending_scene_ = std::string(name);
    return true;
  }
  Load(name);
  return true;
}

void Engine::Load(std::string_view name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const SceneEntry& entry) { return entry.name == name; });
  if (it == scenes_.end())
    return;
  const ScopedCount hooks(hooks_running_);
  const SceneBuilder builder = it->builder;  // the builder may register scenes
  DestroyAllRoots(true);
  // Changed between teardown and build: the old scene's OnDestroy hooks still read the old name,
  // while the builder and the new Awakes read the new one.
  active_scene_ = std::string(name);
  ++scenes_loaded_;
  BeginBuild();
  builder(*this);
  EndBuild();
}

void Engine::RunSceneLoad() {
  if (!pending_scene_)
    return;
  // The slot is emptied before loading, so a scene requested by the new scene's own hooks is kept
  // for the next frame and not wiped afterwards.
  const std::string name = *pending_scene_;
  pending_scene_.reset();
  Load(name);
}

// --- the frame

// A component destroyed before its first frame never starts.
bool Engine::IsBeingDestroyed(const Behaviour& behaviour) const {
  if (behaviour.destroy_pending_)
    return true;
  // Destroy flags only the object it was given, so a component below it has to look up through its
  // parents.
  for (const GameObject* node = &behaviour.game_object(); node != nullptr; node = node->parent()) {
    if (node->destroy_pending())
      return true;
  }
  return false;
}

void Engine::RunStarts() {
  // Only a behaviour added, activated or enabled since the last pass can start now.
  if (!starts_may_be_due_)
    return;
  // Cleared before the pass, so a Start that adds or activates something raises it again for the
  // next frame.
  starts_may_be_due_ = false;
  const ScopedCount pass(behaviour_passes_);
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (behaviour == nullptr || behaviour->started_ || !behaviour->awoken_)
      continue;
    // Skipping is not final: activating the object or enabling the component raises
    // starts_may_be_due_, and a later pass tries again.
    if (!behaviour->is_active_and_enabled() || IsBeingDestroyed(*behaviour))
      continue;
    behaviour->started_ = true;
    behaviour->Start();
  }
}

// Update and LateUpdate reach started, active and enabled behaviours; those added during the
// pass wait for the next frame.
template <bool Behaviour::*Overrides, class Hook>
void Engine::ForEachRunningBehaviour(Hook hook) {
  const ScopedCount pass(behaviour_passes_);
  const std::vector<Behaviour*>& listed =
      Overrides == &Behaviour::overrides_update_ ? updaters_ : late_updaters_;
  // The count is fixed but each entry is read afresh, since a hook may append to the list and
  // reallocate it. The started_ test keeps Update and LateUpdate from coming before Start.
  const size_t count = listed.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = listed[i];
    if (behaviour != nullptr && behaviour->started_ && behaviour->is_active_and_enabled()) {
      hook(*behaviour);
    }
  }
}

void Engine::RunUpdates() {
  ForEachRunningBehaviour<&Behaviour::overrides_update_>(
      [](Behaviour& behaviour) { behaviour.Update(); });
}

void Engine::RunLateUpdates() {
  ForEachRunningBehaviour<&Behaviour::overrides_late_update_>(
      [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void Engine::Frame(int64_t delta_us) {
  if (phase_ != FramePhase::kIdle) {
    Log::Error("A frame was asked for from inside frame " + std::to_string(time_.frame_count()) +
               " (phase " + std::to_string(static_cast<int>(phase_)) + "); the call is ignored");
    return;
  }
  if (has_quit_)
    return;
  // Held for the whole frame, so LoadSceneNow and QuitNow called from a service, posted work or a
  // tween are deferred just as they are from a hook.
  const ScopedCount hooks(hooks_running_);
  phase_ = FramePhase::kBegin;
  time_.Advance(delta_us);
  input_.BeginFrame();
  UpdateServices();
  main_thread_.RunPending();

  // Objects made by the services or posted work above can start in this frame. One instantiated
  // during the updates below gets Awake at once but Start only in the next frame.
  phase_ = FramePhase::kStart;
  RunStarts();
  phase_ = FramePhase::kUpdate;
  RunUpdates();
  phase_ = FramePhase::kRoutines;
  routines_->RunDue();
  phase_ = FramePhase::kInvokes;
  invokes_->RunDue();
  phase_ = FramePhase::kTweens;
  tweens_->Update();
  phase_ = FramePhase::kLateUpdate;
  RunLateUpdates();
  phase_ = FramePhase::kEndOfFrame;
  routines_->RunEndOfFrame();

  // Destroys come late so that everything queued this frame is gone before the next.
  phase_ = FramePhase::kDestroy;
  RunDestroys();
  // The walks by index are over by now, so the slots emptied by the destroys can be closed.
  CompactBehaviours();

  // The scene load comes last: the old scene finishes its frame first.
  phase_ = FramePhase::kSceneLoad;
  RunSceneLoad();

  if (application_.quit_requested())
    Quit();
  phase_ = FramePhase::kIdle;
}

void Engine::QuitNow() {
  // Only sets the request flag; Frame reads it after the scene load. It calls Quit directly there,
  // because hooks still count as running and QuitNow would merely set the flag again.
  if (hooks_running()) {
    application_.Quit();
    return;
  }
  Quit();
}

void Engine::Quit() {
  // The quit hooks run once per engine: quitting_ stops a nested call, has_quit_ a later one.
  if (has_quit_ || quitting_)
    return;
  quitting_ = true;
  const ScopedCount hooks(hooks_running_);
  std::vector<Ref<Behaviour>> all(behaviours_.begin(), behaviours_.end());
  for (const Ref<Behaviour>& handle : all) {
    if (Behaviour* behaviour = handle.get(); behaviour && behaviour->awoken_)
      behaviour->OnApplicationQuit();
  }
  // Saved after the quit hooks, so preferences they set are included.
  storage_->prefs().Save();
  DestroyAllRoots(false);
  // From here on Frame returns without doing anything.
  has_quit_ = true;
  quitting_ = false;
}

}  // namespace engine
