/*
 * Turns touch or mouse input into button presses, clicks and drags on UI graphics, following one
 * pointer at a time. Each update reads the device that owns the held pointer, or looks for a new
 * press: going down raycasts and remembers a button and a drag target, moving past a threshold
 * trades the press for a drag, and coming up ends whichever is left. Shared state sits in
 * `pointer_`; since callbacks may destroy this system or reset that state, the handlers copy or
 * clear it first and check a lifetime token before touching members again.
 */
#include "platform/engine/ui/event_system.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/drag_target.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/engine/ui/scroll_view.hpp"

namespace engine {
namespace {

bool Live(const GameObject& object) {
  return object.active_self() && !object.destroy_pending();
}

// Canvases that start a UI tree, in hierarchy order; nested canvases belong to their root.
void CollectRootCanvases(const GameObject& object, std::vector<Canvas*>& out) {
  if (!Live(object))
    return;
  // A disabled canvas still ends the descent, so canvases nested under it get no hits either.
  if (Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->enabled())
      out.push_back(canvas);
    return;
  }
  for (const auto& child : object.children())
    CollectRootCanvases(*child, out);
}

std::optional<Rect> Intersect(std::optional<Rect> clip, Rect rect) {
  if (!clip)
    return rect;
  const float left = std::max(clip->x, rect.x);
  const float bottom = std::max(clip->y, rect.y);
  const float right = std::min(clip->x + clip->width, rect.x + rect.width);
  const float top = std::min(clip->y + clip->height, rect.y + rect.height);
  // Disjoint spans would give a negative size: 0..100 against 150..200 has left 150 and right 100,
  // so the width becomes 0 instead of -50.
  return Rect{left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f)};
}

// Graphics under `point` in drawing order (the last one is on top).
void CollectHits(const GameObject& object, Vec2 point, std::optional<Rect> clip,
                 std::vector<Graphic*>& hits) {
  if (!Live(object))
    return;
  if (RectTransform* rect = const_cast<GameObject&>(object).rect_transform()) {
    const bool inside = CanvasRect(*rect).Contains(point) && (!clip || clip->Contains(point));
    for (const auto& behaviour : object.behaviours()) {
      auto* graphic = dynamic_cast<Graphic*>(behaviour.get());
      if (inside && graphic != nullptr && graphic->enabled() && graphic->raycast_target()) {
        hits.push_back(graphic);
        break;
      }
    }
    // Narrowed after this object's own graphic was tested, so the view clips its children but not
    // itself; `clip` is passed by value, so siblings keep the wider one.
    if (ScrollView* view = object.GetComponent<ScrollView>(); view != nullptr && view->enabled()) {
      clip = Intersect(clip, view->ViewportRect());
    }
  }
  for (const auto& child : object.children())
    CollectHits(*child, point, clip, hits);
}

// The nearest active, enabled component of type T at or above the object.
template <class T>
T* NearestHandler(const GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    for (const auto& behaviour : node->behaviours()) {
      auto* found = dynamic_cast<T*>(behaviour.get());
      if (found != nullptr && behaviour->is_active_and_enabled())
        return found;
    }
  }
  return nullptr;
}

// Yields the Behaviour side of the component, which has the game object and enabled state that
// DragTarget lacks; callers cast back to DragTarget to deliver the drag.
Behaviour* NearestDragTarget(const GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    for (const auto& behaviour : node->behaviours()) {
      if (dynamic_cast<DragTarget*>(behaviour.get()) != nullptr &&
          behaviour->is_active_and_enabled()) {
        return behaviour.get();
      }
    }
  }
  return nullptr;
}

float Distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen_point) const {
  std::vector<Canvas*> canvases;
  for (const auto& root : engine().roots())
    CollectRootCanvases(*root, canvases);
  // Drawing order: sorting order first, hierarchy order among equals.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sorting_order < b->sorting_order;
  });
  const Screen& screen = engine().screen();
  std::vector<Graphic*> result;
  // Walking both lists backwards puts the topmost graphic first: canvases sorted 0, 0, 5 are
  // visited as 5, then the later 0, then the earlier one.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Vec2 point = ScreenToCanvas(**it, screen_point, screen.width(), screen.height());
    std::vector<Graphic*> hits;
    CollectHits((*it)->game_object(), point, std::nullopt, hits);
    result.insert(result.end(), hits.rbegin(), hits.rend());
  }
  return result;
}

Graphic* EventSystem::Raycast(Vec2 screen_point) const {
  const std::vector<Graphic*> hits = RaycastAll(screen_point);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Update() {
  // Only the first active event system reads the pointer, so a touch acts once.
  for (Behaviour* behaviour : engine().behaviours()) {
    auto* other = dynamic_cast<EventSystem*>(behaviour);
    if (other == nullptr || !other->is_active_and_enabled())
      continue;
    // Another system comes first, so a pointer held here is dropped; otherwise its button would
    // stay pressed.
    if (other != this) {
      if (pointer_.down)
        Cancel();
      return;
    }
    break;
  }
  if (pointer_.down) {
    // A held pointer stays with the device that started it, so a finger landing during a mouse
    // press does not take it over.
    if (pointer_.source == Source::kTouch) {
      ReadTouches();
    } else {
      ReadMouse();
    }
    return;
  }
  if (engine().input().touch_count() > 0) {
    ReadTouches();
  } else {
    ReadMouse();
  }
}

void EventSystem::OnDisable() {
  if (pointer_.down)
    Cancel();
}

void EventSystem::ReadTouches() {
  const Input& input = engine().input();
  if (pointer_.down) {
    const auto& touches = input.touches();
    const auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& touch) {
      return touch.finger_id == pointer_.finger_id;
    });
    if (it == touches.end()) {
      Cancel();
      return;
    }
    const Touch touch = *it;
    switch (touch.phase) {
      case TouchPhase::kBegan:
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        Move(touch.position);
        break;
      case TouchPhase::kEnded:
        Up(touch.position);
        break;
      case TouchPhase::kCanceled:
        Cancel();
        break;
    }
    return;
  }
  if (input.touch_count() == 0)
    return;
  const Touch touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::kBegan) {
    Down(Source::kTouch, touch.finger_id, touch.position);
  } else if (touch.phase == TouchPhase::kEnded) {
    // Down and up inside one frame: a tap.
    const std::shared_ptr<detail::Lifetime> alive = lifetime();
    Down(Source::kTouch, touch.finger_id, touch.position);
    // The press callback may have destroyed this system or, by disabling it, cancelled the
    // pointer.
    if (alive->alive && pointer_.down)
      Up(touch.position);
  }
}

void EventSystem::ReadMouse() {
  const Input& input = engine().input();
  const Vec2 position = input.mouse_position();
  if (pointer_.down) {
    if (input.GetMouseButtonUp(0)) {
      Up(position);
    } else if (input.GetMouseButton(0)) {
      Move(position);
    } else {
      Cancel();
    }
    return;
  }
  if (!input.GetMouseButtonDown(0))
    return;
  const std::shared_ptr<detail::Lifetime> alive = lifetime();
  Down(Source::kMouse, 0, position);
  if (alive->alive && pointer_.down && !input.GetMouseButton(0))
    Up(position);
}

void EventSystem::Down(Source source, int finger_id, Vec2 position) {
  pointer_ = Pointer{};
  pointer_.down = true;
  pointer_.source = source;
  pointer_.finger_id = finger_id;
  pointer_.start = position;
  pointer_.last = position;
  // With no hit the pointer still counts as down, so sliding onto a button later does not press
  // it.
  Graphic* hit = Raycast(position);
  if (hit == nullptr)
    return;
  pointer_.drag_target = NearestDragTarget(hit->game_object());
  Button* button = NearestHandler<Button>(hit->game_object());
  if (button == nullptr || !button->can_click())
    return;
  // Stored before the call, so that if a press callback disables this system, Cancel can find the
  // button and release it.
  pointer_.pressed = button;
  button->Press();
}

void EventSystem::Move(Vec2 position) {
  if (!pointer_.down)
    return;
  Vec2 delta = position - pointer_.last;
  pointer_.last = position;
  if (!pointer_.dragging) {
    if (!pointer_.drag_target || Distance(position, pointer_.start) < drag_threshold)
      return;
    pointer_.dragging = true;
    // The drag takes the touch: the button lets go without a click.
    const Ref<Button> pressed = pointer_.pressed;
    // Cleared before Release, so a callback that cancels the pointer cannot release the button
    // twice.
    pointer_.pressed = nullptr;
    const std::shared_ptr<detail::Lifetime> alive = lifetime();
    if (pressed)
      pressed->Release(false);
    if (!alive->alive)
      return;
    if (auto* target = dynamic_cast<DragTarget*>(pointer_.drag_target.get()))
      target->OnBeginDrag();
    if (!alive->alive)
      return;
    // The first delta covers the whole way from the start, so the distance held back by the
    // threshold is not lost: with a threshold of 10, moves to 4 and then 12 deliver 12, not 8.
    delta = position - pointer_.start;
  }
  Behaviour* behaviour = pointer_.drag_target.get();
  auto* target = dynamic_cast<DragTarget*>(behaviour);
  if (target == nullptr)
    return;
  const Canvas* canvas = RootCanvas(behaviour->game_object());
  const Screen& screen = engine().screen();
  const float units =
      canvas != nullptr ? canvas->ScaleFactor(screen.width(), screen.height()) : 1.0f;
  // Screen pixels become canvas units here: 12 pixels at a factor of 2 give 24. During a drag, a
  // finger at rest still delivers a zero delta each update.
  target->OnDrag(delta * units);
}

void EventSystem::Up(Vec2 position) {
  if (!pointer_.down)
    return;
  const std::shared_ptr<detail::Lifetime> alive = lifetime();
  // Handles the final step first, so a quick flick that crosses the threshold only on release
  // becomes a drag and not a click.
  Move(position);
  if (!alive->alive || !pointer_.down)
    return;
  const Pointer finished = pointer_;
  pointer_ = Pointer{};
  if (finished.dragging) {
    if (auto* target = dynamic_cast<DragTarget*>(finished.drag_target.get()))
      target->OnEndDrag();
    return;
  }
  if (Button* button = finished.pressed.get()) {
    Graphic* hit = Raycast(position);
    // Compares buttons, not graphics, so letting go over another graphic of the same button, such
    // as a label, still counts as inside.
    const Button* over = hit != nullptr ? NearestHandler<Button>(hit->game_object()) : nullptr;
    button->Release(over == button);
  }
}

void EventSystem::Cancel() {
  const Pointer finished = pointer_;
  pointer_ = Pointer{};
  if (finished.dragging) {
    if (auto* target = dynamic_cast<DragTarget*>(finished.drag_target.get()))
      target->OnEndDrag();
  }
  // At most one of the two endings runs, since starting a drag already cleared the button.
  if (Button* button = finished.pressed.get())
    button->Release(false);
}

}  // namespace engine
