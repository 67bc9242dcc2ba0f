/*
 * Keeps a slot for each ad kind filled and turns an earned reward into a payment. RequestAd fills
 * a slot and ties the next request to the ad's close or failed show, while ShowRewarded shows the
 * held ad and starts one of three routines that wait and then pay. ShowRewardedAds is a separate
 * path: it reports the earned reward through one callback and stores another for GetReward.
 * Callbacks that touch the manager go through WhileAlive, so a late answer cannot reach a
 * destroyed one.
 */
#include "services/AdsManager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/store/preference_store.hpp"
#include "services/Constants.hpp"
#include "services/LobbyAdsReward.hpp"
#include "services/WhileAlive.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"

namespace velmora {

namespace {

// How long after the reward is earned it is paid.
constexpr float kRewardDelaySeconds = 0.5f;

}  // namespace

// Looked up on each call, so every caller has to handle null, and each miss logs a warning.
engine::services::UnitAds* AdsManager::Sdk() const {
  if (engine::services::PlatformServices* services =
          engine::services::PlatformServices::Of(engine()))
    return &services->unit_ads();
  engine::Log::Warning("AdsManager: no ads SDK in this build; ads are off");
  return nullptr;
}

void AdsManager::Start() {
  engine::services::UnitAds* sdk = Sdk();
  if (sdk == nullptr)
    return;
  // Every handler below changes the scene: the SDK must raise its events on the main thread.
  sdk->set_raise_ad_events_on_main_thread(true);
  // The SDK is told to initialize before the two loads are requested, but the loads do not wait
  // for its answer, whose status is ignored.
  Init();
  RequestInterstitialAd();
  RequestRewardVideoAd();
  // Loads answer on a later frame, so no rewarded ad is held yet and the paid handler is not
  // attached here.
  if (rewardedAd)
    rewardedAd->set_on_paid(
        WhileAlive(this, [](AdsManager& self, const engine::services::AdValue& value) {
          self.HandleOnAdPaid(value);
        }));
}

void AdsManager::Init() {
  if (engine::services::UnitAds* sdk = Sdk())
    sdk->Initialize([](const engine::services::InitializationStatus&) {});
}

void AdsManager::RequestInterstitialAd() {
  RequestAd(&AdsManager::interstitialAd, &engine::services::UnitAds::LoadInterstitial,
            Constants::INTERSTITIAL_AD_UNIT_ID, &AdsManager::RequestInterstitialAd);
}

void AdsManager::RequestRewardVideoAd() {
  RequestAd(&AdsManager::rewardedAd, &engine::services::UnitAds::LoadRewarded,
            Constants::REWARDED_AD_UNIT_ID, &AdsManager::RequestRewardVideoAd);
}

// One body serves both ad kinds: slot names the member to fill and load the SDK method to call.
// Being offline or having no SDK returns before the reset, so an ad already held is kept.
template <class Ad, class Load>
void AdsManager::RequestAd(std::unique_ptr<Ad> AdsManager::*slot, Load load, const char* ad_unit_id,
                           void (AdsManager::*request_again)()) {
  if (engine().application().reachability() == engine::NetworkReachability::kNotReachable)
    return;
  engine::services::UnitAds* sdk = Sdk();
  if (sdk == nullptr)
    return;
  (this->*slot).reset();
  (sdk->*load)(
      ad_unit_id, CreateAdRequest(),
      WhileAlive(
          this, [slot, request_again](AdsManager& self, std::unique_ptr<Ad> ad,
                                      const std::optional<engine::services::AdError>& error) {
            // No ad or an error: the slot stays empty, without a log line or a retry.
            if (ad == nullptr || error)
              return;
            // The ad is stored first, so the handlers are attached to the object the slot owns.
            // They capture the request method, not the ad: closing an interstitial calls
            // RequestInterstitialAd, which empties the slot and loads anew.
            self.*slot = std::move(ad);
            (self.*slot)
                ->set_on_full_screen_content_closed(WhileAlive(
                    &self, [request_again](AdsManager& manager) { (manager.*request_again)(); }));
            (self.*slot)
                ->set_on_full_screen_content_failed(WhileAlive(
                    &self, [request_again](AdsManager& manager, const engine::services::AdError&) {
                      (manager.*request_again)();
                    }));
          }));
}

// The counter is zeroed and saved before the show is tried, so counting restarts even when no ad
// is ready.
void AdsManager::ShowInterstitialVideoAdRestart() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kGamePlayed, 0);
  prefs.Save();
  if (Instance.Check("AdsManager::Instance"))
    Instance->ShowInterstitialAd();
}

// With an empty slot or an ad that cannot show, this does nothing and requests no load.
void AdsManager::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd())
    interstitialAd->Show();
}

// The reward is passed as a method pointer, so its routine is created only when the SDK reports
// the reward earned. When no ad can show, the caller gets no signal.
void AdsManager::ShowRewarded(engine::Routine (AdsManager::*reward)()) {
  if (!rewardedAd || !rewardedAd->CanShowAd())
    return;
  rewardedAd->Show(WhileAlive(
      this, [reward](AdsManager& self, const Reward&) { self.StartRoutine((self.*reward)()); }));
}

void AdsManager::ShowRewardedVideoAd() {
  ShowRewarded(&AdsManager::_ShowRewardedVideoAd);
}

void AdsManager::ShowRewardedVideoAd0() {
  ShowRewarded(&AdsManager::_ShowRewardedVideoAd0);
}

void AdsManager::ShowRewardedVideoAd2() {
  ShowRewarded(&AdsManager::_ShowRewardedVideoAd2);
}

// Game::Instance is tested after the wait because the table may go away during that half second;
// then nothing is paid.
engine::Routine AdsManager::_ShowRewardedVideoAd() {
  co_await engine::Wait(kRewardDelaySeconds);
  if (Game::Instance)
    Game::Instance->_AdsRewards();
}

engine::Routine AdsManager::_ShowRewardedVideoAd0() {
  co_await engine::Wait(kRewardDelaySeconds);
  // Needs no live Game, unlike the two table rewards.
  LobbyAdsReward::Pay();
}

engine::Routine AdsManager::_ShowRewardedVideoAd2() {
  co_await engine::Wait(kRewardDelaySeconds);
  if (Game::Instance)
    Game::Instance->_AdsRewards2();
}

// The callback is stored only once the ad can show, so a refused call leaves an earlier one in
// place. rewardEarnedCallback runs as soon as the reward is earned, without the 0.5 s delay, and
// may be empty.
void AdsManager::ShowRewardedAds(std::function<void()> rewardCallback,
                                 std::function<void(const Reward&)> rewardEarnedCallback) {
  if (!rewardedAd || !rewardedAd->CanShowAd())
    return;
  _rewardCallback = std::move(rewardCallback);
  rewardedAd->Show(WhileAlive(
      this, [earned = std::move(rewardEarnedCallback)](AdsManager&, const Reward& reward) {
        if (earned)
          earned(reward);
      }));
}

// The amount is ignored; the flag stays raised until GetReward lowers it.
void AdsManager::HandleOnAdPaid(const engine::services::AdValue&) {
  engine::Log::Info("### AdPaid");
  adPaid_ = true;
}

// Does not test adPaid_, so the caller decides when the stored callback is due.
void AdsManager::GetReward() {
  if (_rewardCallback) {
    // A copy: the callback may ask for another show, which keeps a new one.
    std::function<void()> callback = _rewardCallback;
    callback();
  }
  adPaid_ = false;
  _rewardCallback = {};
}

void AdsManager::HandleOnAdClosed() {
  RequestInterstitialAd();
}

void AdsManager::HandleRewardBasedVideoClose() {
  RequestRewardVideoAd();
}

}  // namespace velmora
