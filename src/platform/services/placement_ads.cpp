/*
 * Plays an ads service whose answers come from scripts. Each request is recorded, checked against
 * the current state and turned into a listener call that goes through the context's Answer, not
 * made on the spot. The state lives in a shared Core, which pending answers and the ad screen hold
 * only weakly. Calls build on each other: the answer to Initialize opens the way for Load, the
 * answer to Load makes a placement ready, and Show uses that readiness up.
 */
#include "platform/services/placement_ads.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {

// The switches here have no default case, so a compiler that warns about switches can point out an
// enumerator without a name. The return after each switch serves values outside the enum.
std::string_view ToString(PlacementInitializationError error) {
  switch (error) {
    case PlacementInitializationError::kUnknown:
      return "UNKNOWN";
    case PlacementInitializationError::kInternalError:
      return "INTERNAL_ERROR";
    case PlacementInitializationError::kInvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementInitializationError::kAdBlocker:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

std::string_view ToString(PlacementLoadError error) {
  switch (error) {
    case PlacementLoadError::kUnknown:
      return "UNKNOWN";
    case PlacementLoadError::kInitializeFailed:
      return "INITIALIZE_FAILED";
    case PlacementLoadError::kInternalError:
      return "INTERNAL_ERROR";
    case PlacementLoadError::kInvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementLoadError::kNoFill:
      return "NO_FILL";
    case PlacementLoadError::kTimeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

std::string_view ToString(PlacementShowError error) {
  switch (error) {
    case PlacementShowError::kNotInitialized:
      return "NOT_INITIALIZED";
    case PlacementShowError::kNotReady:
      return "NOT_READY";
    case PlacementShowError::kVideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case PlacementShowError::kInvalidArgument:
      return "INVALID_ARGUMENT";
    case PlacementShowError::kNoConnection:
      return "NO_CONNECTION";
    case PlacementShowError::kAlreadyShowing:
      return "ALREADY_SHOWING";
    case PlacementShowError::kInternalError:
      return "INTERNAL_ERROR";
    case PlacementShowError::kTimeout:
      return "TIMEOUT";
  }
  // This enum has no unknown member, so the fallback is the internal error.
  return "INTERNAL_ERROR";
}

std::string_view ToString(ShowCompletionState state) {
  switch (state) {
    case ShowCompletionState::kSkipped:
      return "SKIPPED";
    case ShowCompletionState::kCompleted:
      return "COMPLETED";
    case ShowCompletionState::kUnknown:
      break;
  }
  return "UNKNOWN";
}

namespace placement_ads_detail {

// PlacementAds owns this through a shared pointer so that late callbacks can find out whether it
// still exists. The context is held by reference and must outlive it.
struct Core {
  explicit Core(ServiceContext& context) : context(context) {}
  ServiceContext& context;
  bool supported = true;
  bool initialized = false;
  std::string game_id;
  bool test_mode = false;
  OutcomeScript<PlacementAds::InitializeOutcome> initialize_script;
  OutcomeScript<PlacementAds::LoadOutcome> load_script;
  OutcomeScript<PlacementAds::ShowOutcome> show_script;
  RequestLog requests;
  // Being a set, it counts a placement once: two loads of the same id allow one show.
  std::set<std::string> loaded;  // placements loaded and not yet shown
  Ref<AdOverlay> screen;
  float countdown_seconds = 5.0f;
};

}  // namespace placement_ads_detail

namespace {

using placement_ads_detail::Core;

// The callback, id and message are copied into the answer, because the caller's listener and
// strings may be gone when it runs. Without a `failed` callback nothing is queued. The answer does
// not touch the core.
void FailLoad(Core& core, const LoadListener& listener, const std::string& placement_id,
              PlacementLoadError error, std::string message) {
  if (listener.failed) {
    core.context.Answer([failed = listener.failed, placement_id, error, message] {
      failed(placement_id, error, message);
    });
  }
}

void FailShow(Core& core, const ShowListener& listener, const std::string& placement_id,
              PlacementShowError error, std::string message) {
  if (listener.failed) {
    core.context.Answer([failed = listener.failed, placement_id, error, message] {
      failed(placement_id, error, message);
    });
  }
}

// Both ways a show can end come through here: the ad screen closing, and a scripted end without a
// screen.
void Complete(Core& core, const ShowListener& listener, const std::string& placement_id,
              ShowCompletionState state) {
  if (listener.completed) {
    core.context.Answer(
        [completed = listener.completed, placement_id, state] { completed(placement_id, state); });
  }
}

// The screen holds the service weakly: it may go while the screen is up.
void OpenScreen(const std::shared_ptr<Core>& core, const ShowListener& listener,
                const std::string& placement_id) {
  AdOverlay::Callbacks callbacks;
  callbacks.closed = [weak = std::weak_ptr<Core>(core), listener, placement_id](bool watched) {
    // If the service has gone by the time the screen closes, no completion is reported.
    if (auto live = weak.lock()) {
      Complete(*live, listener, placement_id,
               watched ? ShowCompletionState::kCompleted : ShowCompletionState::kSkipped);
    }
  };
  // The countdown is read at this moment, so a later change applies from the next screen on.
  core->screen = AdOverlay::Open(core->context.engine(), AdKind::kVideo, placement_id,
                                 core->countdown_seconds, std::move(callbacks));
}

}  // namespace

PlacementAds::PlacementAds(ServiceContext& context) : core_(std::make_shared<Core>(context)) {}

PlacementAds::~PlacementAds() = default;

bool PlacementAds::isInitialized() const {
  return core_->initialized;
}

bool PlacementAds::isSupported() const {
  return core_->supported;
}

void PlacementAds::Initialize(const std::string& game_id, bool test_mode,
                              InitializationListener listener) {
  core_->requests.Record("Initialize", game_id);
  // Id and mode are kept even when the call goes on to fail or never answers.
  core_->game_id = game_id;
  core_->test_mode = test_mode;
  // The outcome is taken before the checks, so every call uses one up. A scripted silence wins
  // over an empty id or a lost network, while those two override a scripted success or failure.
  InitializeOutcome outcome = core_->initialize_script.Next();
  if (outcome.kind == InitializeOutcome::Kind::kNever)
    return;
  if (game_id.empty())
    outcome = {InitializeOutcome::Kind::kFailed, PlacementInitializationError::kInvalidArgument,
               "The game id is empty"};
  else if (!core_->context.online())
    outcome = {InitializeOutcome::Kind::kFailed, PlacementInitializationError::kInternalError,
               "No network connection"};
  if (outcome.kind == InitializeOutcome::Kind::kFailed) {
    if (listener.failed) {
      core_->context.Answer(
          [failed = listener.failed, outcome] { failed(outcome.error, outcome.message); });
    }
    return;
  }
  // The flag is set in the answer, not now: a Load made straight after Initialize still fails as
  // uninitialised. It is set before `complete` runs, so that callback may already call Load.
  core_->context.Answer([weak = std::weak_ptr<Core>(core_), complete = listener.complete] {
    if (auto core = weak.lock())
      core->initialized = true;
    if (complete)
      complete();
  });
}

void PlacementAds::Load(const std::string& placement_id, LoadListener listener) {
  core_->requests.Record("Load", placement_id);
  // Taken first here too. With a no-fill failure queued and the SDK not initialised, the listener
  // gets INITIALIZE_FAILED and the queued failure is spent.
  const LoadOutcome outcome = core_->load_script.Next();
  if (outcome.kind == LoadOutcome::Kind::kNever)
    return;
  if (!core_->initialized) {
    FailLoad(*core_, listener, placement_id, PlacementLoadError::kInitializeFailed,
             "The SDK is not initialised");
    return;
  }
  if (!core_->context.online()) {
    FailLoad(*core_, listener, placement_id, PlacementLoadError::kTimeout, "No network connection");
    return;
  }
  if (outcome.kind == LoadOutcome::Kind::kFailed) {
    FailLoad(*core_, listener, placement_id, outcome.error, outcome.message);
    return;
  }
  // The placement becomes ready before `loaded` is called, so a listener can call Show from inside
  // it.
  core_->context.Answer(
      [weak = std::weak_ptr<Core>(core_), loaded = listener.loaded, placement_id] {
        if (auto core = weak.lock())
          core->loaded.insert(placement_id);
        if (loaded)
          loaded(placement_id);
      });
}

void PlacementAds::Show(const std::string& placement_id, ShowListener listener) {
  core_->requests.Record("Show", placement_id);
  if (!core_->initialized) {
    FailShow(*core_, listener, placement_id, PlacementShowError::kNotInitialized,
             "The SDK is not initialised");
    return;
  }
  // Tested before the placement is taken below, so a show refused because another ad is up leaves
  // its own ad loaded.
  if (core_->screen) {
    FailShow(*core_, listener, placement_id, PlacementShowError::kAlreadyShowing,
             "Another ad is showing");
    return;
  }
  // The erase is both test and use: 0 means the placement was not loaded. Otherwise the load is
  // now spent, even if the outcome below is a failure or silence, and another show needs another
  // Load.
  if (core_->loaded.erase(placement_id) == 0) {
    FailShow(*core_, listener, placement_id, PlacementShowError::kNotReady,
             "Placement " + placement_id + " is not ready");
    return;
  }
  // Unlike in Initialize and Load, the outcome is taken only after the checks, so a refused show
  // leaves the queue as it was.
  const ShowOutcome outcome = core_->show_script.Next();
  if (outcome.kind == ShowOutcome::Kind::kNever)
    return;
  if (outcome.kind == ShowOutcome::Kind::kFailed) {
    FailShow(*core_, listener, placement_id, outcome.error, outcome.message);
    return;
  }
  // Queued ahead of any completion, and always with the id that was asked for.
  if (listener.started)
    core_->context.Answer([started = listener.started, placement_id] { started(placement_id); });
  if (outcome.kind == ShowOutcome::Kind::kScreen) {
    // The completion comes later, from the screen's closed callback.
    OpenScreen(core_, listener, placement_id);
    return;
  }
  // With "a" shown and "b" scripted as the reported id, `completed` gets "b", though it was the
  // load of "a" that was spent.
  const std::string reported =
      outcome.reported_placement_id.empty() ? placement_id : outcome.reported_placement_id;
  Complete(*core_, listener, reported, outcome.state);
}

// Only isSupported reports this flag; Initialize, Load and Show do not look at it.
void PlacementAds::set_supported(bool value) {
  core_->supported = value;
}
// The scripts are handed out by reference, so outcomes queued on them reach the next calls
// directly.
OutcomeScript<PlacementAds::InitializeOutcome>& PlacementAds::initialize_script() {
  return core_->initialize_script;
}
OutcomeScript<PlacementAds::LoadOutcome>& PlacementAds::load_script() {
  return core_->load_script;
}
OutcomeScript<PlacementAds::ShowOutcome>& PlacementAds::show_script() {
  return core_->show_script;
}
const RequestLog& PlacementAds::requests() const {
  return core_->requests;
}
const std::string& PlacementAds::game_id() const {
  return core_->game_id;
}
bool PlacementAds::test_mode() const {
  return core_->test_mode;
}
AdOverlay* PlacementAds::open_screen() const {
  return core_->screen.get();
}
void PlacementAds::set_countdown_seconds(float seconds) {
  core_->countdown_seconds = seconds;
}

}  // namespace engine::services
