/*
 * Simulates loading and showing full-screen ads. A load makes a state record shared by the ad
 * object and its pending events; showing the ad takes a scripted outcome and turns it into events
 * posted through the context. The service's core is owned by UnitAds and held weakly by each ad,
 * so an ad may outlive the service and then shows nothing. An ad can be shown once, and its
 * handlers should be set before the show, since events look them up on delivery.
 */
#include "platform/services/unit_ads.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/service_context.hpp"

namespace engine::services {
namespace unit_ads_detail {

// Held by shared_ptr so that ads and screen callbacks can keep weak references and notice when the
// service is gone.
struct Core {
  explicit Core(ServiceContext& context) : context(context) {}
  ServiceContext& context;
  bool raise_on_main_thread = false;
  OutcomeScript<UnitAds::LoadOutcome> load_script;
  OutcomeScript<UnitAds::ShowOutcome> show_script;
  RequestLog requests;
  Ref<AdOverlay> screen;
  float interstitial_seconds = 3.0f;
  float rewarded_seconds = 5.0f;
};

// Lives apart from the ad object because posted events and the ad screen need something they can
// watch weakly. Once shown or destroyed is set, it is never cleared.
struct AdState {
  AdKind kind = AdKind::kInterstitial;
  std::string ad_unit_id;
  bool showable = true;
  bool shown = false;
  bool destroyed = false;
  std::weak_ptr<Core> core;
  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed;
  std::function<void(const AdValue&)> on_paid;
  std::function<void(const Reward&)> on_earned;  // of the show in progress
};

namespace {

const char* KindName(AdKind kind) {
  return kind == AdKind::kRewarded ? "Rewarded" : "Interstitial";
}

// Raises one event of the ad on a later frame; a destroyed ad raises nothing. The handler is
// copied first, so it may destroy the ad or replace its handlers.
template <class Handler, class... Args>
void Raise(Core& core, const std::shared_ptr<AdState>& state, Handler AdState::*handler,
           Args... arguments) {
  // Only a weak reference travels with the event, so a waiting event does not keep the ad alive.
  // The handler is looked up on delivery: one set after Show but before that frame is still heard,
  // and an unset one is skipped.
  core.context.Answer([weak = std::weak_ptr<AdState>(state), handler, arguments...] {
    std::shared_ptr<AdState> live = weak.lock();
    if (!live || live->destroyed)
      return;
    if (Handler copy = (*live).*handler)
      copy(arguments...);
  });
}

// An interstitial watched to its end earns nothing, so callers need not check the kind first.
void RaiseWatched(Core& core, const std::shared_ptr<AdState>& state) {
  if (state->kind == AdKind::kRewarded)
    Raise(core, state, &AdState::on_earned, Reward{"Reward", 1.0});
}

void RaiseImpression(Core& core, const std::shared_ptr<AdState>& state) {
  // The amount is in micros: 10000 / 1000000 is 0.01 USD.
  Raise(core, state, &AdState::on_paid, AdValue{10000, "USD"});
}

// The screen holds the ad and its service weakly: either may go while it is up.
void OpenScreen(const std::shared_ptr<Core>& core, const std::shared_ptr<AdState>& state) {
  const bool rewarded = state->kind == AdKind::kRewarded;
  std::weak_ptr<Core> weak_core = core;
  std::weak_ptr<AdState> weak_state = state;
  AdOverlay::Callbacks callbacks;
  callbacks.watched = [weak_core, weak_state] {
    auto live_core = weak_core.lock();
    auto live_state = weak_state.lock();
    if (live_core && live_state)
      RaiseWatched(*live_core, live_state);
  };
  // The flag passed by the screen is ignored: closing raises the same event in either case, and
  // the reward comes only through the watched callback.
  callbacks.closed = [weak_core, weak_state](bool) {
    auto live_core = weak_core.lock();
    auto live_state = weak_state.lock();
    if (live_core && live_state)
      Raise(*live_core, live_state, &AdState::on_closed);
  };
  core->screen = AdOverlay::Open(core->context.engine(), state->kind, state->ad_unit_id,
                                 rewarded ? core->rewarded_seconds : core->interstitial_seconds,
                                 std::move(callbacks));
}

void Show(const std::shared_ptr<AdState>& state) {
  std::shared_ptr<Core> core = state->core.lock();
  if (!core || state->destroyed)
    return;
  core->requests.Record(std::string("Show") + KindName(state->kind), state->ad_unit_id);
  // This refusal and the next return before the show script is asked, so a refused show leaves the
  // scripted outcome for a later one.
  if (state->shown || !state->showable) {
    Raise(*core, state, &AdState::on_failed, AdError{1, "The ad cannot be shown"});
    return;
  }
  // The ad refused here is not marked as shown, so it can be shown once the other screen is gone.
  if (core->screen) {
    Raise(*core, state, &AdState::on_failed, AdError{1, "Another ad is showing"});
    return;
  }
  // Set before the outcome is known: a show that fails or never ends uses up the ad as well, and
  // CanShowAd is false from here on.
  state->shown = true;
  const UnitAds::ShowOutcome outcome = core->show_script.Next();
  using Kind = UnitAds::ShowOutcome::Kind;
  switch (outcome.kind) {
    case Kind::kScreen:
      RaiseImpression(*core, state);
      OpenScreen(core, state);
      break;
    // Posted in the order payment, reward, close, the reward for rewarded ads only. A game that
    // settles the reward in its closed handler depends on this order.
    case Kind::kWatched:
      RaiseImpression(*core, state);
      RaiseWatched(*core, state);
      Raise(*core, state, &AdState::on_closed);
      break;
    case Kind::kClosedEarly:
      RaiseImpression(*core, state);
      Raise(*core, state, &AdState::on_closed);
      break;
    case Kind::kFailed:
      Raise(*core, state, &AdState::on_failed, outcome.error);
      break;
    case Kind::kNever:
      break;
  }
}

template <class Ad>
void Load(const std::shared_ptr<Core>& core, AdKind kind, const std::string& ad_unit_id,
          std::function<void(std::unique_ptr<Ad>, std::optional<AdError>)> on_loaded) {
  core->requests.Record(std::string("Load") + KindName(kind), ad_unit_id);
  // The script moves on even when nobody listens for the result.
  UnitAds::LoadOutcome outcome = core->load_script.Next();
  using Kind = UnitAds::LoadOutcome::Kind;
  if (outcome.kind == Kind::kNever || !on_loaded)
    return;
  // Being offline overrides the scripted result, so a scripted fill becomes error 2. A load
  // scripted never to answer has already returned above and stays silent.
  if (!core->context.online())
    outcome = UnitAds::LoadOutcome::Error(2, "Network error");
  // No fill reaches the caller as an ordinary error with code 3, through the same branch as
  // scripted errors.
  if (outcome.kind == Kind::kNoFill)
    outcome = UnitAds::LoadOutcome::Error(3, "No fill");
  if (outcome.kind == Kind::kError) {
    core->context.Answer([on_loaded, error = outcome.error] { on_loaded(nullptr, error); });
    return;
  }
  // std::function needs a copyable callable, which a captured unique_ptr would prevent. The lambda
  // therefore shares the state, and the ad object is made on delivery; if the answer is dropped,
  // no ad is ever created.
  auto state = std::make_shared<AdState>();
  state->kind = kind;
  state->ad_unit_id = ad_unit_id;
  state->showable = outcome.showable;
  state->core = core;
  core->context.Answer(
      [on_loaded, state] { on_loaded(std::make_unique<Ad>(state), std::nullopt); });
}

}  // namespace
}  // namespace unit_ads_detail

using unit_ads_detail::AdState;

FullScreenAd::FullScreenAd(std::shared_ptr<AdState> state) : state_(std::move(state)) {}

// Dropping the ad has the same effect as destroying it; after an explicit Destroy this call does
// nothing, so the request is recorded once.
FullScreenAd::~FullScreenAd() {
  Destroy();
}

bool FullScreenAd::CanShowAd() const {
  return !state_->destroyed && state_->showable && !state_->shown;
}

void FullScreenAd::Destroy() {
  if (state_->destroyed)
    return;
  // Events already posted test this flag and stay quiet. Clearing the handlers also frees whatever
  // they captured, which could otherwise live as long as the state.
  state_->destroyed = true;
  state_->on_closed = {};
  state_->on_failed = {};
  state_->on_paid = {};
  state_->on_earned = {};
  if (auto core = state_->core.lock())
    core->requests.Record("Destroy", state_->ad_unit_id);
}

const std::string& FullScreenAd::ad_unit_id() const {
  return state_->ad_unit_id;
}

void FullScreenAd::set_on_full_screen_content_closed(std::function<void()> handler) {
  // Handlers offered after Destroy are dropped, so a destroyed ad holds no captures again.
  if (!state_->destroyed)
    state_->on_closed = std::move(handler);
}
void FullScreenAd::set_on_full_screen_content_failed(std::function<void(const AdError&)> handler) {
  if (!state_->destroyed)
    state_->on_failed = std::move(handler);
}
void FullScreenAd::set_on_paid(std::function<void(const AdValue&)> handler) {
  if (!state_->destroyed)
    state_->on_paid = std::move(handler);
}

InterstitialAd::InterstitialAd(std::shared_ptr<AdState> state) : FullScreenAd(std::move(state)) {}

void InterstitialAd::Show() {
  unit_ads_detail::Show(state_);
}

RewardedAd::RewardedAd(std::shared_ptr<AdState> state) : FullScreenAd(std::move(state)) {}

void RewardedAd::Show(std::function<void(const Reward&)> on_earned) {
  // A second Show during a running one must not replace the handler still waiting for its reward.
  // The call goes on all the same, and the player's first show keeps its handler while the second
  // raises the failed event.
  if (!state_->destroyed && !state_->shown)
    state_->on_earned = std::move(on_earned);
  unit_ads_detail::Show(state_);
}

UnitAds::UnitAds(ServiceContext& context)
    : core_(std::make_shared<unit_ads_detail::Core>(context)) {}

UnitAds::~UnitAds() = default;

void UnitAds::set_raise_ad_events_on_main_thread(bool value) {
  core_->raise_on_main_thread = value;
  core_->requests.Record("SetRaiseAdEventsOnMainThread", value ? "true" : "false");
}

bool UnitAds::raise_ad_events_on_main_thread() const {
  return core_->raise_on_main_thread;
}

void UnitAds::Initialize(std::function<void(const InitializationStatus&)> on_complete) {
  core_->requests.Record("Initialize");
  // Completion does not depend on the network: it is reported offline too.
  if (on_complete)
    core_->context.Answer([on_complete] { on_complete(InitializationStatus{}); });
}

void UnitAds::LoadInterstitial(const std::string& ad_unit_id, const AdRequest&,
                               InterstitialLoaded on_loaded) {
  unit_ads_detail::Load<InterstitialAd>(core_, AdKind::kInterstitial, ad_unit_id,
                                        std::move(on_loaded));
}

void UnitAds::LoadRewarded(const std::string& ad_unit_id, const AdRequest&,
                           RewardedLoaded on_loaded) {
  unit_ads_detail::Load<RewardedAd>(core_, AdKind::kRewarded, ad_unit_id, std::move(on_loaded));
}

OutcomeScript<UnitAds::LoadOutcome>& UnitAds::load_script() {
  return core_->load_script;
}
OutcomeScript<UnitAds::ShowOutcome>& UnitAds::show_script() {
  return core_->show_script;
}
const RequestLog& UnitAds::requests() const {
  return core_->requests;
}
AdOverlay* UnitAds::open_screen() const {
  return core_->screen.get();
}

void UnitAds::set_countdown_seconds(float interstitial, float rewarded) {
  // Read when a screen is opened, so set them before the Show they are meant for.
  core_->interstitial_seconds = interstitial;
  core_->rewarded_seconds = rewarded;
}

}  // namespace engine::services
