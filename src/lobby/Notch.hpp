// Fits its screen region to the display's safe area before the first frame.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace velmora {

class Notch : public engine::Behaviour {
 public:
  void Start() override;

  engine::Vec2 min_anchor() const { return minAnchor; }
  engine::Vec2 max_anchor() const { return maxAnchor; }

 private:
  engine::Vec2 minAnchor;
  engine::Vec2 maxAnchor{1, 1};
};

}  // namespace velmora
