// The backdrop fader of a popup: when the popup shows, the shared backdrop darkens to 0.75 over
// the shared duration; when it hides, the backdrop goes back to 0.4.
//
// Every fader copies its own image and duration into the shared pair when it is created, so
// the one created last decides which image all of them fade, and how fast.
#pragma once

#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/image.hpp"

namespace velmora {

class Popupbalck : public engine::InstanceBehaviour<Popupbalck> {
 public:
  static constexpr float kShownAlpha = 0.75f;
  static constexpr float kHiddenAlpha = 0.4f;

  // Set by the scene.
  engine::Ref<engine::Image> blackBack;
  float time = 0.25f;  // seconds

  void Awake() override;
  // Also called directly by popups that fade the backdrop without being enabled again.
  void OnEnable() override;
  void OnDisable() override;

  // What every fader of the scene fades now, and how fast.
  static engine::Image* SharedBackdrop() { return BlackBack.get(); }
  static float SharedTime() { return Time; }

 private:
  static inline engine::Ref<engine::Image> BlackBack;
  static inline float Time = 0.25f;
};

}  // namespace velmora
