// Puts a scroll content rectangle at its starting place before the first frame.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace velmora {

class testcontent : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> contentrec;

  void Start() override {
    if (!contentrec)
      return;
    if (engine::RectTransform* rect = contentrec->rect_transform()) {
      rect->anchored_position = {-854.0f, 865.75f};
    }
  }
};

}  // namespace velmora
