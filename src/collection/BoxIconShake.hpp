// The box that stands in a slot while it opens: it shakes the slot sideways, swells and
// settles, takes the tier's opened look and then asks the room to open the box.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/image.hpp"

class buttonAction;

class BoxIconShake : public engine::Behaviour {
 public:
  float shakeDuration = 0.5f;
  float shakeStrength = 10.0f;
  int shakeVibrato = 10;
  float shakeRandomness = 90.0f;
  float scaleDuration = 0.3f;
  float scaleMultiplier = 1.2f;
  engine::Ref<engine::Image> boxImage;                       // its own, taken at creation
  std::vector<std::shared_ptr<engine::Sprite>> NewBoxImage;  // the opened look, per tier
  engine::Ref<buttonAction> buttonaction;                    // set by the press
  engine::Ref<engine::GameObject> grandParentTransform;      // the room, taken at creation

  void Awake() override;
  // The shake of tier index `id`, then its opening.
  void ShakeIcon(int id);
  void afterShake();
  void OnClick() {}
};
