// Opens the debug console when the player draws circles in one stroke: with one finger on a
// phone, with the left mouse button elsewhere. The object survives scene loads, so one gesture
// serves the whole run.
//
// A stroke samples a point whenever the pointer moved more than 10 pixels. Once it holds 10
// points, the path is a circle when its length passes a quarter of (screen width + height) and
// it ends within an eighth of that from where it began; a turn sharper than 90 degrees starts
// the stroke over. Each circle counts; the console opens at `numOfCircleToShow` circles and at
// every circle after that in the same stroke.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"

namespace velmora {

class DebugConsoleGesture : public engine::Behaviour {
 public:
  int numOfCircleToShow = 2;
  std::vector<engine::Vec2> gestureDetector;
  engine::Vec2 gestureSum;
  float gestureLength = 0.0f;
  int gestureCount = 0;

  void Awake() override;
  void Update() override;
  bool isGestureDone();

 private:
  void Sample();
  void FullReset();
};

}  // namespace velmora

// The same component under its other name.
using DebugConsoleGesture = velmora::DebugConsoleGesture;
