// Something drawn on a canvas with a colour: the base of images and labels. A graphic that is
// a raycast target catches touches for the nearest button on its object or above it (so a
// button's label passes its touches on), and blocks whatever is drawn below it.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace engine {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void set_alpha(float alpha) { color_.a = alpha; }

  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool value) { raycast_target_ = value; }

 private:
  Color color_ = Color::White();
  bool raycast_target_ = true;
};

}  // namespace engine
