// The ads SDK that serves full-screen ads by ad unit id (the ad manager's): initialise, load an
// interstitial or a rewarded ad, ask whether it can show, show it, and hear its events (closed,
// failed to show, paid, reward earned). Every answer comes on the main thread at the start of a
// later frame. A loaded ad belongs to whoever asked for it; destroying it silences it.
//
// Outcomes are scripted per call (OutcomeScript): a load fills, finds no fill, fails or never
// answers; a show opens the ad screen (AdOverlay: the player watches or closes it), or ends at
// once as watched, closed early or failed, or never ends. Loads fail while the network is not
// reachable. Every request is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/services/ad_overlay.hpp"
#include "platform/services/outcome_script.hpp"
#include "platform/services/request_log.hpp"

namespace engine::services {

class ServiceContext;

struct AdRequest {};  // the default request: no targeting options
struct AdError {
  int code = 0;
  std::string message;
};
struct AdValue {
  int64_t value_micros = 0;
  std::string currency_code;
};
struct Reward {
  std::string type;
  double amount = 0.0;
};
struct InitializationStatus {};

namespace unit_ads_detail {
struct AdState;
struct Core;
}  // namespace unit_ads_detail

// A loaded ad. Destroy (or the destructor) stops every event it would still raise.
class FullScreenAd {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  bool CanShowAd() const;
  void Destroy();
  const std::string& ad_unit_id() const;

  void set_on_full_screen_content_closed(std::function<void()> handler);
  void set_on_full_screen_content_failed(std::function<void(const AdError&)> handler);
  void set_on_paid(std::function<void(const AdValue&)> handler);

 protected:
  explicit FullScreenAd(std::shared_ptr<unit_ads_detail::AdState> state);
  std::shared_ptr<unit_ads_detail::AdState> state_;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::shared_ptr<unit_ads_detail::AdState> state);
  void Show();
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::shared_ptr<unit_ads_detail::AdState> state);
  // `on_earned` hears the reward once the ad was watched to its end.
  void Show(std::function<void(const Reward&)> on_earned);
};

class UnitAds {
 public:
  struct LoadOutcome {
    enum class Kind { kFill, kNoFill, kError, kNever } kind = Kind::kFill;
    AdError error;         // kError
    bool showable = true;  // a filled ad whose CanShowAd stays false
    static LoadOutcome Fill() { return {}; }
    static LoadOutcome FillNotShowable() { return {Kind::kFill, {}, false}; }
    static LoadOutcome NoFill() { return {Kind::kNoFill}; }
    static LoadOutcome Error(int code, std::string message) {
      return {Kind::kError, {code, std::move(message)}};
    }
    static LoadOutcome Never() { return {Kind::kNever}; }
  };
  struct ShowOutcome {
    // kScreen: the ad screen, where the player watches or closes; the rest end without it.
    enum class Kind { kScreen, kWatched, kClosedEarly, kFailed, kNever } kind = Kind::kScreen;
    AdError error;  // kFailed
    static ShowOutcome Screen() { return {}; }
    static ShowOutcome Watched() { return {Kind::kWatched}; }
    static ShowOutcome ClosedEarly() { return {Kind::kClosedEarly}; }
    static ShowOutcome Failed(int code, std::string message) {
      return {Kind::kFailed, {code, std::move(message)}};
    }
    static ShowOutcome Never() { return {Kind::kNever}; }
  };
  using InterstitialLoaded =
      std::function<void(std::unique_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::unique_ptr<RewardedAd>, std::optional<AdError>)>;

  explicit UnitAds(ServiceContext& context);
  ~UnitAds();
  UnitAds(const UnitAds&) = delete;
  UnitAds& operator=(const UnitAds&) = delete;

  // Every event is raised on the main thread in any case; the setting is recorded.
  void set_raise_ad_events_on_main_thread(bool value);
  bool raise_ad_events_on_main_thread() const;
  void Initialize(std::function<void(const InitializationStatus&)> on_complete);
  void LoadInterstitial(const std::string& ad_unit_id, const AdRequest& request,
                        InterstitialLoaded on_loaded);
  void LoadRewarded(const std::string& ad_unit_id, const AdRequest& request,
                    RewardedLoaded on_loaded);

  // --- for tests and the desktop
  OutcomeScript<LoadOutcome>& load_script();
  OutcomeScript<ShowOutcome>& show_script();
  const RequestLog& requests() const;
  // The ad screen now open, or null.
  AdOverlay* open_screen() const;
  // How long the ad screen counts down (3 s and 5 s unless set).
  void set_countdown_seconds(float interstitial, float rewarded);

 private:
  std::shared_ptr<unit_ads_detail::Core> core_;
};

}  // namespace engine::services
