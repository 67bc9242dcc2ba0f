// The root of a UI tree: a reference resolution that the screen is scaled to, and a sort order
// between canvases. Canvas space is the local space of the canvas's own rect (origin at its
// pivot, y up, in canvas units); ui/layout.hpp maps rects and screen points into it.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class Canvas : public Behaviour {
 public:
  Vec2 reference_resolution{1080.0f, 2640.0f};
  int sorting_order = 0;
  // 0 matches the width, 1 the height (how the reference resolution scales to the screen).
  float match_width_or_height = 0.5f;

  // A root canvas's rect is sized to the reference resolution at Awake and kept so each frame
  // (a canvas nested in another UI object is laid out by its parent instead).
  void Awake() override;
  void LateUpdate() override;
  // Sizes the root rect to the reference resolution now (after changing it by hand).
  void ApplyReferenceResolution();

  // Canvas units per screen pixel for a screen of the given size: the reference resolution is
  // scaled as a whole, blending the width and height ratios in log space by
  // `match_width_or_height`. A screen or reference of no size gives 1 (logged once).
  float ScaleFactor(int screen_width, int screen_height) const;
  // Screen pixels per canvas unit, the inverse.
  float PixelsPerUnit(int screen_width, int screen_height) const;

 private:
  mutable bool reported_bad_size_ = false;
};

}  // namespace engine
