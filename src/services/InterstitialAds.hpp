// The lobby's interstitial placement, loaded once the SDK has started.
#pragma once

#include "services/InterstitialPlacement.hpp"

namespace velmora {

class InterstitialAds : public InterstitialPlacement<InterstitialAds> {};

}  // namespace velmora
