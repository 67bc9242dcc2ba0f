// What a touch at the middle of an object would hit first: the topmost raycast target there,
// as the desktop's event system sees it.
#pragma once

#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/testing/harness.hpp"

namespace velmora::testing {

// Null when the object is missing or nothing there takes touches.
inline engine::Graphic* TopmostAt(engine::testing::Harness& h, std::string_view path) {
  engine::GameObject* object = h.find(path);
  engine::Canvas* canvas = object ? engine::RootCanvas(*object) : nullptr;
  if (canvas == nullptr || object->rect_transform() == nullptr)
    return nullptr;
  engine::Engine& engine = h.engine();
  engine::EventSystem* events = engine.FindObjectOfType<engine::EventSystem>();
  if (events == nullptr)
    events = engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  const engine::Rect rect = engine::CanvasRect(*object->rect_transform());
  const engine::Vec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
  return events->Raycast(
      engine::CanvasToScreen(*canvas, middle, engine.screen().width(), engine.screen().height()));
}

}  // namespace velmora::testing
