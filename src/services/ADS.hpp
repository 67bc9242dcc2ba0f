// An empty scene behaviour kept for scenes that still name it; its ad unit is read by nothing.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "services/ServiceSettings.hpp"

class ADS : public engine::Behaviour {
 private:
  std::string _adUnitId = velmora::settings::kSampleRewardedAdUnitId;
};
