// An ad as the player sees it on the desktop: a screen over the game with a countdown and a
// Close button. Close works at any time; an ad closed before its countdown ran out was not
// watched to the end, so a rewarded one pays nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ui/label.hpp"

namespace engine::services {

// What the screen says: an interstitial, a rewarded ad, or a video that may be either.
enum class AdKind { kInterstitial, kRewarded, kVideo };

class AdOverlay : public Behaviour {
 public:
  struct Callbacks {
    std::function<void()> watched;             // the countdown ran out
    std::function<void(bool watched)> closed;  // Close was clicked
  };

  // The screen "AdOverlay" over the game; the countdown starts at once.
  static AdOverlay* Open(Engine& engine, AdKind kind, std::string ad_name, float seconds,
                         Callbacks callbacks);

  void Update() override;
  void Close();

  float seconds_left() const { return seconds_left_; }
  bool watched() const { return watched_; }

 private:
  void ShowCountdown();

  AdKind kind_ = AdKind::kInterstitial;
  float seconds_left_ = 0.0f;
  bool watched_ = false;
  bool closed_ = false;
  Label* countdown_ = nullptr;
  Callbacks callbacks_;
};

}  // namespace engine::services
