/*
 * Recognises circles drawn with one finger or the held left mouse button and opens the debug
 * console after enough of them. On each Update, Sample extends a list of points and isGestureDone
 * judges the whole path again. A circle is a long path that ends near its start without a sharp
 * turn back.
 */
#include "services/DebugConsoleGesture.hpp"

#include <cmath>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/services/platform_services.hpp"

namespace velmora {

namespace {

constexpr float kSampleDistance = 10.0f;
constexpr size_t kMinimumPoints = 10;

float Length(engine::Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(engine::Vec2 a, engine::Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

bool UsesTouch(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::kAndroid ||
         platform == engine::RuntimePlatform::kIPhone;
}

}  // namespace

void DebugConsoleGesture::Awake() {
  game_object().SetActive(true);
  engine().DontDestroyOnLoad(&game_object());
}

void DebugConsoleGesture::Update() {
  if (!isGestureDone())
    return;
  if (auto* services = engine::services::PlatformServices::Of(engine()))
    services->debug_console().Open();
  else
    engine::Log::Warning("DebugConsoleGesture: no debug console in this build");
}

void DebugConsoleGesture::FullReset() {
  gestureCount = 0;
  gestureDetector.clear();
}

void DebugConsoleGesture::Sample() {
  const engine::Input& input = engine().input();
  std::optional<engine::Vec2> candidate;
  if (UsesTouch(engine().application().platform())) {
    // A frame with no finger or with several also drops the circle count, so the circles must
    // follow each other in one unbroken touch.
    if (input.touch_count() != 1) {
      FullReset();
    } else {
      const engine::Touch& touch = input.GetTouch(0);
      if (touch.phase == engine::TouchPhase::kCanceled || touch.phase == engine::TouchPhase::kEnded)
        gestureDetector.clear();
      else if (touch.phase == engine::TouchPhase::kMoved)
        candidate = touch.position;
    }
  } else if (input.GetMouseButtonUp(0)) {
    FullReset();
  } else if (input.GetMouseButton(0)) {
    candidate = input.mouse_position();
  }
  // Points no more than 10 from the last one are skipped, so a resting pointer adds nothing and
  // small jitter cannot trip the reversal test.
  if (candidate &&
      (gestureDetector.empty() || Length(*candidate - gestureDetector.back()) > kSampleDistance)) {
    gestureDetector.push_back(*candidate);
  }
}

bool DebugConsoleGesture::isGestureDone() {
  Sample();
  if (gestureDetector.size() < kMinimumPoints)
    return false;

  // Every segment but the newest, which ends at the last point.
  gestureSum = {};
  gestureLength = 0.0f;
  engine::Vec2 previous;
  // With 10 points, i runs from 0 to 7, so 8 of the 9 segments are measured.
  for (size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
    const engine::Vec2 segment = gestureDetector[i + 1] - gestureDetector[i];
    gestureSum = gestureSum + segment;
    gestureLength += Length(segment);
    // A negative product means a turn of more than 90 degrees: (12, 0) followed by (-5, 10) gives
    // -60 and discards the path together with the circles counted so far.
    if (Dot(previous, segment) < 0.0f) {
      FullReset();
      return false;
    }
    previous = segment;
  }

  // The summed segments give the straight distance from start to end. On a 1080 by 1920 screen
  // span is 3000, so the path must be longer than 750 and that distance below 375.
  const int span = engine().screen().width() + engine().screen().height();
  const bool circle = gestureLength > static_cast<float>(span / 4) &&
                      Length(gestureSum) < static_cast<float>(span / 8);
  if (!circle)
    return false;
  // Only the points are cleared, so the next circle starts afresh while the count goes on.
  gestureDetector.clear();
  ++gestureCount;
  return gestureCount >= numOfCircleToShow;
}

}  // namespace velmora
