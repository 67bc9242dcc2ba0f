// What the event system hands a drag to: the nearest component under the touch that scrolls
// (scroll views, the snapping carousel). Deltas are in canvas units.
#pragma once

#include "platform/engine/math.hpp"

namespace engine {

class DragTarget {
 public:
  virtual ~DragTarget() = default;
  virtual void OnBeginDrag() {}
  virtual void OnDrag(Vec2 delta) = 0;
  virtual void OnEndDrag() {}
};

}  // namespace engine
