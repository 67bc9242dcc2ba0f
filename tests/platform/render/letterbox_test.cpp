// The window geometry of the desktop game: the 9:22 letterbox, and the canvas mapping the
// renderer draws with agreeing with the one the event system takes touches back through.
#include "platform/engine/render/letterbox.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/testing/harness.hpp"

namespace render_test {
namespace {

using engine::CanvasMapping;
using engine::LetterboxArea;
using engine::PixelRect;
using engine::WindowToScreen;
using engine::WorldMapping;

TEST(LetterboxTest, TheAreaIsTheLargestCentredNineByTwentyTwo) {
  struct Case {
    int width, height;
    PixelRect area;
  };
  const Case cases[] = {
      {450, 1100, {0, 0, 450, 1100}},                          // the default window: no bars
      {900, 1100, {225, 0, 450, 1100}},                        // too wide: bars left and right
      {450, 1500, {0, 200, 450, 1100}},                        // too tall: bars above and below
      {1080, 2640, {0, 0, 1080, 2640}}, {1, 1, {0, 0, 1, 1}},  // never empty
      {0, 500, {0, 0, 0, 0}},                                  // a minimised window
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LetterboxArea(c.width, c.height), c.area) << c.width << "x" << c.height;
  }
}

TEST(LetterboxTest, WindowPointsBecomeScreenPixelsFromTheLowerLeftOfTheArea) {
  const PixelRect area{225, 0, 450, 1100};
  EXPECT_EQ(WindowToScreen(225, 1100, area), (engine::Vec2{0, 0}));
  EXPECT_EQ(WindowToScreen(675, 0, area), (engine::Vec2{450, 1100}));
  EXPECT_EQ(WindowToScreen(100, 550, area), (engine::Vec2{-125, 550}));  // in the bar
}

TEST(LetterboxTest, TheWorldCameraShowsTwiceItsSizeAcrossTheViewportHeight) {
  const WorldMapping world({0, 0, 1, 1}, 5.0f, {0, 0, 450, 1100});
  EXPECT_FLOAT_EQ(world.scale(), 110.0f);
  EXPECT_EQ(world.ToWindow({0, 0}), (engine::Vec2{225, 550}));
  EXPECT_EQ(world.ToWindow({1, 5}), (engine::Vec2{335, 0}));
  // The lower half of the screen only.
  const WorldMapping lower({0, 0, 1, 0.5f}, 5.0f, {0, 0, 450, 1100});
  EXPECT_EQ(lower.ToWindow({0, 0}), (engine::Vec2{225, 825}));
}

// Taps land where the renderer drew: canvas points map to the same screen pixels both ways.
TEST(LetterboxTest, RendererAndEventSystemMapTheCanvasAlike) {
  engine::testing::Harness harness;
  engine::GameObject* object = harness.engine().CreateUIObject("Canvas", nullptr);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->ApplyReferenceResolution();
  for (const PixelRect area : {PixelRect{0, 0, 450, 1100}, PixelRect{225, 40, 450, 1100},
                               PixelRect{0, 0, 1080, 2640}, PixelRect{10, 0, 300, 1000}}) {
    const engine::Rect rect = object->rect_transform()->rect();
    const CanvasMapping mapping({rect.x + rect.width / 2, rect.y + rect.height / 2},
                                canvas->PixelsPerUnit(area.width, area.height), area);
    for (const engine::Vec2 point :
         {engine::Vec2{0, 0}, engine::Vec2{-540, 1320}, engine::Vec2{300, -1000}}) {
      const engine::Vec2 window = mapping.ToWindow(point);
      const engine::Vec2 screen = WindowToScreen(window.x, window.y, area);
      const engine::Vec2 back = engine::ScreenToCanvas(*canvas, screen, area.width, area.height);
      EXPECT_NEAR(back.x, point.x, 0.01f) << area.x << "," << area.width;
      EXPECT_NEAR(back.y, point.y, 0.01f) << area.x << "," << area.width;
    }
  }
}

}  // namespace
}  // namespace render_test
