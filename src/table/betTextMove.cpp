/*
 * Starts linear tweens in local coordinates that carry the label to fixed spots; both methods
 * return before it arrives.
 */
#include "table/betTextMove.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/transform.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {

void betTextMove::BetTextSplitMove(int id) {
  // Id 0 goes left and every other id goes right, at the height the return move also uses.
  const engine::Vec3 target =
      id == 0 ? engine::Vec3{-200.0f, -245.0f, 0.0f} : engine::Vec3{300.0f, -245.0f, 0.0f};
  engine::tween::LocalMove(transform(), target, 0.3f).SetEase(engine::Ease::kLinear);
  engine::Log::Debug("BetTextSplitMove " + std::to_string(id));
}

void betTextMove::RestartBetTextMove(int id) {
  engine::tween::LocalMove(transform(), {0.0f, -245.0f, 0.0f}, 0.5f).SetEase(engine::Ease::kLinear);
  engine::Log::Debug("RestartBetTextMove " + std::to_string(id));
}

}  // namespace velmora
