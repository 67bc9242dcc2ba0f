// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class AdsManager : public engine::InstanceBehaviour<AdsManager> {
 public:
  void ShowInterstitialVideoAdRestart() {}
  void ShowRewardedVideoAd() {}
  void ShowRewardedVideoAd2() {}
};

}  // namespace velmora
