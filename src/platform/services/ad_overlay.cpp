/*
 * Runs an ad as a component on an overlay screen. Open builds the screen and stores the kind, the
 * time and the callbacks; Update then takes each frame's time off until the countdown ends, and
 * Close removes the screen and reports whether that end was reached.
 */
#include "platform/services/ad_overlay.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/services/overlay.hpp"

namespace engine::services {
namespace {

std::string Title(AdKind kind) {
  // A video shares the return below the switch with any value outside the enum, so every path
  // yields a text.
  switch (kind) {
    case AdKind::kInterstitial:
      return "Advertisement";
    case AdKind::kRewarded:
      return "Rewarded video";
    case AdKind::kVideo:
      break;
  }
  return "Video ad";
}

std::string CountdownText(AdKind kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      return "Ad ends in ";
    case AdKind::kRewarded:
      return "Reward in ";
    case AdKind::kVideo:
      break;
  }
  return "Video ends in ";
}

std::string EndText(AdKind kind) {
  switch (kind) {
    case AdKind::kInterstitial:
      return "Thanks for watching";
    case AdKind::kRewarded:
      return "Reward earned!";
    case AdKind::kVideo:
      break;
  }
  return "Video complete";
}

}  // namespace

AdOverlay* AdOverlay::Open(Engine& engine, AdKind kind, std::string ad_name, float seconds,
                           Callbacks callbacks) {
  Overlay overlay = BuildOverlay(engine, "AdOverlay", Title(kind), {900, 1400});
  AdOverlay* ad = overlay.root->AddComponent<AdOverlay>();
  ad->kind_ = kind;
  ad->seconds_left_ = seconds;
  ad->callbacks_ = std::move(callbacks);
  // The listener keeps a Ref and looks the ad up at the click, so a click that finds no ad does
  // nothing.
  overlay.close->GetComponent<Button>()->AddListener([handle = Ref<AdOverlay>(ad)] {
    if (AdOverlay* live = handle.get())
      live->Close();
  });

  AddOverlayPicture(engine, overlay.panel, "Logo", {0, 330}, {700, 308}, "logo");
  AddOverlayPicture(engine, overlay.panel, "Coin", {0, 20}, {200, 200}, "coin");
  AddOverlayText(engine, overlay.panel, "AdName", {0, -150}, {800, 80}, std::move(ad_name), 36.0f);
  ad->countdown_ =
      AddOverlayText(engine, overlay.panel, "Countdown", {0, -300}, {800, 110}, "", 56.0f);
  ad->ShowCountdown();
  return ad;
}

void AdOverlay::Update() {
  if (watched_ || closed_)
    return;
  seconds_left_ -= engine().time().delta_time();
  if (seconds_left_ > 0.0f) {
    ShowCountdown();
    return;
  }
  // Zeroed so that seconds_left() does not report the overshoot: 0.01 left minus a 0.03 frame
  // would give -0.02. watched_ must be set before ShowCountdown, which then picks the end text,
  // and it keeps the callback from running again next frame.
  seconds_left_ = 0.0f;
  watched_ = true;
  ShowCountdown();
  if (auto watched = callbacks_.watched)
    watched();
}

void AdOverlay::Close() {
  if (closed_)
    return;
  closed_ = true;
  engine().Destroy(&game_object());
  if (auto closed = callbacks_.closed)
    closed(watched_);
}

void AdOverlay::ShowCountdown() {
  if (countdown_ == nullptr)
    return;
  if (watched_) {
    countdown_->set_text(EndText(kind_));
    return;
  }
  // Rounded up, so 4.2 shows as 5 and the last fraction as 1, not 0.
  const int seconds = static_cast<int>(std::ceil(seconds_left_));
  countdown_->set_text(CountdownText(kind_) + std::to_string(seconds) + " s");
}

}  // namespace engine::services
