/*
 * On Start, gives each board a quarter-second tween, leaving out one that is unset or has no
 * rectangle.
 */
#include "table/UIManager.hpp"

#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween/tween.hpp"

namespace velmora {
namespace {

void SlideTo(const engine::Ref<engine::GameObject>& board, engine::Vec2 to) {
  if (!board)
    return;
  if (engine::RectTransform* rect = board->rect_transform()) {
    engine::tween::AnchorPos(*rect, to, 0.25f);
  }
}

}  // namespace

void UIManager::Start() {
  // Both boards share one x and end 70 units apart.
  SlideTo(myScoreBoard, {75.5f, 70.5f});
  SlideTo(comScoreBoard, {75.5f, 140.5f});
}

}  // namespace velmora
