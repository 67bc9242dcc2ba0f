// The ads SDK that serves ads by placement id under one game id (the ad placements'): initialise
// once per run, load a placement, show it, and tell the listeners how it went. Every answer
// comes on the main thread at the start of a later frame.
//
// Outcomes are scripted per call: initialisation completes, fails or never answers; a load
// succeeds, fails with an error or never answers; a show opens the ad screen (AdOverlay: watched
// to its end it completes, closed early it is skipped) or ends at once completed, skipped,
// unknown or failed, or never ends. Loads fail while the network is not reachable, and before
// the SDK is initialised. Every request is recorded.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/object.hpp"
#include "platform/services/ad_overlay.hpp"
#include "platform/services/outcome_script.hpp"
#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;

namespace placement_ads_detail {
struct Core;
}

enum class PlacementInitializationError { kUnknown, kInternalError, kInvalidArgument, kAdBlocker };
enum class PlacementLoadError {
  kUnknown,
  kInitializeFailed,
  kInternalError,
  kInvalidArgument,
  kNoFill,
  kTimeout
};
enum class PlacementShowError {
  kNotInitialized,
  kNotReady,
  kVideoPlayerError,
  kInvalidArgument,
  kNoConnection,
  kAlreadyShowing,
  kInternalError,
  kTimeout
};
enum class ShowCompletionState { kSkipped, kCompleted, kUnknown };

// The names the SDK gives its errors and states ("NO_FILL", "COMPLETED", ...).
std::string_view ToString(PlacementInitializationError error);
std::string_view ToString(PlacementLoadError error);
std::string_view ToString(PlacementShowError error);
std::string_view ToString(ShowCompletionState state);

struct InitializationListener {
  std::function<void()> complete;
  std::function<void(PlacementInitializationError, const std::string& message)> failed;
};
struct LoadListener {
  std::function<void(const std::string& placement_id)> loaded;
  std::function<void(const std::string& placement_id, PlacementLoadError,
                     const std::string& message)>
      failed;
};
struct ShowListener {
  std::function<void(const std::string& placement_id, PlacementShowError,
                     const std::string& message)>
      failed;
  std::function<void(const std::string& placement_id)> started;
  std::function<void(const std::string& placement_id)> clicked;
  std::function<void(const std::string& placement_id, ShowCompletionState)> completed;
};

class PlacementAds {
 public:
  struct InitializeOutcome {
    enum class Kind { kComplete, kFailed, kNever } kind = Kind::kComplete;
    PlacementInitializationError error = PlacementInitializationError::kUnknown;
    std::string message;
  };
  struct LoadOutcome {
    enum class Kind { kLoaded, kFailed, kNever } kind = Kind::kLoaded;
    PlacementLoadError error = PlacementLoadError::kUnknown;
    std::string message;
  };
  struct ShowOutcome {
    // kScreen: the ad screen decides between completed and skipped.
    enum class Kind { kScreen, kEnded, kFailed, kNever } kind = Kind::kScreen;
    ShowCompletionState state = ShowCompletionState::kCompleted;    // kEnded
    PlacementShowError error = PlacementShowError::kInternalError;  // kFailed
    std::string message;
    std::string reported_placement_id;  // kEnded: reported for this id instead ("" the shown one)
    static ShowOutcome Ended(ShowCompletionState state, std::string reported = {}) {
      return {Kind::kEnded, state, PlacementShowError::kInternalError, {}, std::move(reported)};
    }
    static ShowOutcome Failed(PlacementShowError error, std::string message) {
      return {Kind::kFailed, ShowCompletionState::kUnknown, error, std::move(message)};
    }
  };

  explicit PlacementAds(ServiceContext& context);
  ~PlacementAds();
  PlacementAds(const PlacementAds&) = delete;
  PlacementAds& operator=(const PlacementAds&) = delete;

  bool isInitialized() const;
  bool isSupported() const;
  void Initialize(const std::string& game_id, bool test_mode, InitializationListener listener);
  void Load(const std::string& placement_id, LoadListener listener);
  void Show(const std::string& placement_id, ShowListener listener);

  // --- for tests and the desktop
  void set_supported(bool value);
  OutcomeScript<InitializeOutcome>& initialize_script();
  OutcomeScript<LoadOutcome>& load_script();
  OutcomeScript<ShowOutcome>& show_script();
  const RequestLog& requests() const;
  const std::string& game_id() const;
  bool test_mode() const;
  AdOverlay* open_screen() const;
  // How long the ad screen counts down (5 s unless set).
  void set_countdown_seconds(float seconds);

 private:
  std::shared_ptr<placement_ads_detail::Core> core_;
};

}  // namespace engine::services
