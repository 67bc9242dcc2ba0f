// Only what the table calls; the full component comes with its own screen.
#pragma once

namespace velmora {

class Constants {
 public:
  // Counted hands between two interstitials.
  static constexpr int SHOW_INTERSTITIAL_AT = 20;
};

}  // namespace velmora
