// The table's interstitial placement, loaded and shown by the table's controls.
#pragma once

#include "services/InterstitialPlacement.hpp"

namespace velmora {

class InterstitialAds1 : public InterstitialPlacement<InterstitialAds1> {};

}  // namespace velmora
