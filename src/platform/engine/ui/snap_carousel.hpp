// A snapping carousel: the active children of `content` stand side by side, one step apart
// (the element width, or this rect's width when it is 0, plus the spacing). Showing element i
// means the content sits i steps to the left of where the scene put it. `SnapTo` glides there
// (OutQuad over `snap_duration`), `Reset` jumps there at once; a drag moves the content and on
// release it snaps to the nearest element. The index is always clamped to the elements there
// are, and listeners hear every change of index (and every Reset).
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/drag_target.hpp"

namespace engine {

class GameObject;
class RectTransform;

class SnapCarousel : public Behaviour, public DragTarget {
 public:
  Ref<GameObject> content;  // required; a missing one is logged and nothing moves
  float element_width = 0.0f;
  float spacing = 0.0f;
  float snap_duration = 0.25f;

  int current_index() const { return current_index_; }
  int element_count() const;
  float step() const;
  bool snapping() const { return snapping_; }
  bool dragging() const { return dragging_; }

  // Places element i at i steps along the content.
  void Align();
  // Glides to the element (clamped); listeners hear the new index at once when it changed.
  void SnapTo(int index);
  // Stops any motion, aligns the elements and jumps to the element (clamped); listeners always
  // hear the index.
  void Reset(int index);

  void AddListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void OnBeginDrag() override;
  void OnDrag(Vec2 delta) override;
  void OnEndDrag() override;

 private:
  RectTransform* ContentRect() const;
  int Clamp(int index) const;
  float TargetX(int index) const { return -static_cast<float>(index) * step(); }
  void Notify();

  int current_index_ = 0;
  bool snapping_ = false;
  bool dragging_ = false;
  float from_x_ = 0.0f;
  float to_x_ = 0.0f;
  float elapsed_ = 0.0f;
  std::vector<std::function<void(int)>> listeners_;
};

}  // namespace engine
