/*
 * Checks how a root Canvas sizes its rect and converts between screen pixels and canvas units.
 * Every test builds its own Harness, so no scene state passes from one to the next. Rects and
 * points are in canvas units with the origin at the canvas centre and y pointing up, so the bottom
 * left corner is (-540, -1320) at the reference size.
 */
#include "platform/engine/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// x and y are the lower left corner, so a rect reaches from y up to y + height.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(CanvasTest, AwakeSizesTheRootRectToTheReferenceResolution) {
  Harness h;
  GameObject* root = h.engine().CreateUIObject("Canvas", nullptr);
  root->rect_transform()->size_delta = {10, 10};
  auto* canvas = root->AddComponent<Canvas>();
  EXPECT_EQ(root->rect_transform()->size(), (Vec2{1080, 2640}));

  // A scene that changes the reference later is followed each frame.
  canvas->reference_resolution = {720, 1760};
  h.step(2);
  EXPECT_EQ(root->rect_transform()->size(), (Vec2{720, 1760}));
}

TEST(CanvasTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  Harness h;
  auto* canvas = h.engine().CreateUIObject("Canvas", nullptr)->AddComponent<Canvas>();
  struct Case {
    int width, height;
    float match;
    float units_per_pixel;
  };
  // Each expected value is 2 to the blend of log2(1080 / width) and log2(2640 / height). At 1080 x
  // 1320 the ratios are 1 and 2, so match 0.5 gives 2^0.5, about 1.414, where a plain average
  // would give 1.5.
  const std::vector<Case> cases = {
      {1080, 2640, 0.5f, 1.0f},
      {540, 1320, 0.0f, 2.0f},
      {540, 1320, 1.0f, 2.0f},
      {1080, 1320, 0.0f, 1.0f},
      {1080, 1320, 1.0f, 2.0f},
      {1080, 1320, 0.5f, std::sqrt(2.0f)},
      {2160, 2640, 0.5f, std::sqrt(0.5f)},
      {1080, 1320, 7.0f, 2.0f},  // match is clamped
  };
  for (const Case& c : cases) {
    canvas->match_width_or_height = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.width, c.height), c.units_per_pixel, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match;
    EXPECT_NEAR(canvas->PixelsPerUnit(c.width, c.height), 1.0f / c.units_per_pixel, 1e-5f);
  }
  // A zero width would divide by zero, so the factor falls back to 1 and the log says why.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(0, 100), 1.0f);
  EXPECT_NE(h.log_text().find("no size"), std::string::npos);
}

TEST(CanvasTest, CanvasRectFollowsAnchorsPivotsAndScale) {
  Harness h;
  GameObject* root = h.engine().CreateUIObject("Canvas", nullptr);
  root->AddComponent<Canvas>();  // 1080 x 2640, origin at its centre

  GameObject* panel = h.engine().CreateUIObject("Panel", root);
  RectTransform& panel_rect = *panel->rect_transform();
  panel_rect.anchor_min = {0, 0};
  panel_rect.anchor_max = {1, 0};  // stretched along the bottom edge
  panel_rect.pivot = {0.5f, 0};
  panel_rect.size_delta = {-80, 400};
  panel_rect.anchored_position = {0, 100};
  // The canvas bottom is y = -1320 and the pivot sits 100 above it; the width is 1080 - 80 = 1000,
  // centred on x = 0.
  ExpectRect(CanvasRect(panel_rect), {-500, -1220, 1000, 400});

  GameObject* icon = h.engine().CreateUIObject("Icon", panel);
  RectTransform& icon_rect = *icon->rect_transform();
  icon_rect.anchor_min = icon_rect.anchor_max = {1, 1};  // top right of the panel
  icon_rect.pivot = {1, 1};
  icon_rect.size_delta = {100, 50};
  // The panel's top right corner is (500, -820), and the icon hangs from it by its own top right
  // corner.
  ExpectRect(CanvasRect(icon_rect), {400, -870, 100, 50});

  // Scale shrinks about the pivot and carries into children; a mirror keeps the size positive.
  icon->transform().set_local_scale({0.5f, 2, 1});
  ExpectRect(CanvasRect(icon_rect), {450, -920, 50, 100});
  panel->transform().set_local_scale({-1, 1, 1});
  ExpectRect(CanvasRect(panel_rect), {-500, -1220, 1000, 400});
  // The parent's mirror about x = 0 turns the icon's span 450..500 into -500..-450.
  ExpectRect(CanvasRect(icon_rect), {-500, -920, 50, 100});
  EXPECT_EQ(RootCanvas(*icon), root->GetComponent<Canvas>());
}

TEST(CanvasTest, ScreenPointsMapToCanvasSpaceCentredAndScaled) {
  Harness h;
  auto* canvas = h.engine().CreateUIObject("Canvas", nullptr)->AddComponent<Canvas>();
  struct Case {
    int width, height;
    Vec2 screen;
    Vec2 canvas_point;
  };
  // At 540 x 1320 one pixel is two units: (0, 1320) is (-270, 660) from the screen centre, which
  // becomes (-540, 1320).
  const std::vector<Case> cases = {
      {1080, 2640, {540, 1320}, {0, 0}},    {1080, 2640, {0, 0}, {-540, -1320}},
      {540, 1320, {270, 660}, {0, 0}},      {540, 1320, {540, 1320}, {540, 1320}},
      {540, 1320, {0, 1320}, {-540, 1320}},
  };
  for (const Case& c : cases) {
    const Vec2 point = ScreenToCanvas(*canvas, c.screen, c.width, c.height);
    EXPECT_NEAR(point.x, c.canvas_point.x, 1e-3f);
    EXPECT_NEAR(point.y, c.canvas_point.y, 1e-3f);
    const Vec2 back = CanvasToScreen(*canvas, point, c.width, c.height);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
}

}  // namespace
}  // namespace engine::testing
