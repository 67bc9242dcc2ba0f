/*
 * Stores each target in newPos and tweens the control to it, down to y -10 in 2 seconds or up to y
 * 0 in 1.5, keeping the x read at the call.
 */
#include "table/button.hpp"

#include "platform/engine/transform.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {

void button::Start() {
  const engine::Vec3 position = transform().position();
  newPos = {position.x, position.y};
}

void button::ButtonMoveDown() {
  newPos = {transform().position().x, -10.0f};
  engine::tween::LocalMove(transform(), {newPos.x, newPos.y, 0.0f}, 2.0f)
      .SetEase(engine::Ease::kLinear);
}

void button::ButtonMoveUp() {
  newPos = {transform().position().x, 0.0f};
  engine::tween::Move(transform(), {newPos.x, newPos.y, 0.0f}, 1.5f)
      .SetEase(engine::Ease::kInOutExpo)
      .OnComplete([] {});
}

}  // namespace velmora
