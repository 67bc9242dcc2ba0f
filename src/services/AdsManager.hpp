// The ad manager: the scene component through which the table and the lobby reach the ads SDK
// of ad units. It keeps at most one interstitial and one rewarded ad loaded, shows the
// interstitial when the table's pacing asks, and shows rewarded ads for three rewards: chips at
// the table (Game::_AdsRewards), chips in the lobby (Lobby::AdsRewards0) and the doubled level
// reward (Game::_AdsRewards2). A reward is paid 0.5 s after the ad reports it earned, on the
// live target; an ad closed before its end earns nothing. One manager lives in each scene that
// needs it and goes with it.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/instance.hpp"
#include "platform/engine/routine.hpp"
#include "platform/services/unit_ads.hpp"

namespace velmora {

class AdsManager : public engine::InstanceBehaviour<AdsManager> {
 public:
  using InterstitialAd = engine::services::InterstitialAd;
  using RewardedAd = engine::services::RewardedAd;
  using Reward = engine::services::Reward;

  std::unique_ptr<InterstitialAd> interstitialAd;
  std::unique_ptr<RewardedAd> rewardedAd;
  // Raised when the SDK reports a paid event of the rewarded ad.
  bool AdPaid() const { return adPaid_; }

  void Start() override;

  // The table's interstitial pacing: resets "gamePlayed", then shows an interstitial if one
  // can show.
  void ShowInterstitialVideoAdRestart();
  void ShowInterstitialAd();
  void ShowRewardedVideoAd();   // pays Game::_AdsRewards
  void ShowRewardedVideoAd0();  // pays Lobby::AdsRewards0
  void ShowRewardedVideoAd2();  // pays Game::_AdsRewards2
  // A rewarded show that keeps `rewardCallback` for the paid flag.
  void ShowRewardedAds(std::function<void()> rewardCallback,
                       std::function<void(const Reward&)> rewardEarnedCallback);

  void HandleOnAdPaid(const engine::services::AdValue& value);
  void GetReward();
  void HandleOnAdClosed();
  void HandleRewardBasedVideoClose();

  void Init();
  void RequestInterstitialAd();
  void RequestRewardVideoAd();
  engine::services::AdRequest CreateAdRequest() const { return {}; }

 private:
  // Empties `slot` and asks the SDK (`load`) for the next ad of its kind, which is kept there;
  // once it closes or fails to show, `request_again` asks for the one after.
  template <class Ad, class Load>
  void RequestAd(std::unique_ptr<Ad> AdsManager::*slot, Load load, const char* ad_unit_id,
                 void (AdsManager::*request_again)());
  // When a rewarded ad is held and can show, shows it; the earned reward starts `reward`.
  void ShowRewarded(engine::Routine (AdsManager::*reward)());
  engine::Routine _ShowRewardedVideoAd();
  engine::Routine _ShowRewardedVideoAd0();
  engine::Routine _ShowRewardedVideoAd2();
  engine::services::UnitAds* Sdk() const;

  bool adPaid_ = false;
  std::function<void()> _rewardCallback;
};

}  // namespace velmora
