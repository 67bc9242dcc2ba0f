/*
 * Polls the ad manager and collects the reward on frames where one is paid.
 */
#include "services/RewardReceiver.hpp"

#include "services/AdsManager.hpp"

namespace velmora {

void RewardReceiver::Update() {
  if (AdsManager::Instance && AdsManager::Instance->AdPaid())
    AdsManager::Instance->GetReward();
}

}  // namespace velmora
