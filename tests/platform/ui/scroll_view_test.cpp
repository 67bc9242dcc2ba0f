/*
 * Checks that a ScrollView keeps its content inside the view, whether it is moved by a scroll, by
 * a normalized position or by a change of size. The content's y is 0 at the top of the list and
 * grows as it moves up, to a limit of content height less view height, here 1000 - 400 = 600. The
 * normalized y runs the other way, 1 - y / 600.
 */
#include "platform/engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// A 400 x 400 view over a 400 x 1000 list hung from its top edge.
class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() {
    GameObject* root = h.engine().CreateUIObject("Canvas", nullptr);
    root->AddComponent<Canvas>();
    GameObject* view_object = h.engine().CreateUIObject("Scroll View", root);
    view_object->rect_transform()->size_delta = {400, 400};
    content = h.engine().CreateUIObject("Content", view_object);
    RectTransform& rect = *content->rect_transform();
    rect.anchor_min = rect.anchor_max = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.size_delta = {400, 1000};
    view = view_object->AddComponent<ScrollView>();
    view->content = content;
  }

  Vec2 content_position() const { return content->rect_transform()->anchored_position; }

  Harness h;
  GameObject* content;
  ScrollView* view;
};

TEST_F(ScrollViewTest, ScrollMovesTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(view->normalized_position().y, 1.0f);  // the top shows
  struct Case {
    Vec2 delta;
    Vec2 position;
    float normalized_y;
  };
  // The steps add up, each starting where the last one ended: 0 to 150, held at 600, back to 300,
  // 0, then 60. The view and content are both 400 wide, so a sideways delta has no effect.
  const std::vector<Case> cases = {
      {{0, 150}, {0, 150}, 0.75f}, {{0, 10000}, {0, 600}, 0.0f}, {{0, -300}, {0, 300}, 0.5f},
      {{0, -10000}, {0, 0}, 1.0f}, {{80, 60}, {0, 60}, 0.9f},  // no room sideways
  };
  for (const Case& c : cases) {
    view->Scroll(c.delta);
    EXPECT_EQ(content_position(), c.position) << c.delta.x << "," << c.delta.y;
    EXPECT_NEAR(view->normalized_position().y, c.normalized_y, 1e-5f);
  }
}

TEST_F(ScrollViewTest, NormalizedPositionAndDisabledAxes) {
  view->set_normalized_position({0, 0.5f});
  EXPECT_EQ(content_position(), (Vec2{0, 300}));
  view->set_normalized_position({0, -4});
  // -4 is clamped to 0, the bottom of the list.
  EXPECT_EQ(content_position(), (Vec2{0, 600}));

  view->vertical = false;
  view->Scroll({0, -200});
  // With the axis on, this scroll would have moved the content to 400.
  EXPECT_EQ(content_position(), (Vec2{0, 600}));
}

TEST_F(ScrollViewTest, ContentThatShrinksIsClampedEachFrame) {
  view->Scroll({0, 600});
  content->rect_transform()->size_delta = {400, 700};
  h.step();
  // The limit is now 700 - 400 = 300, and the content is checked against it after a frame has run.
  EXPECT_EQ(content_position(), (Vec2{0, 300}));
  // Smaller than the view: it rests against the top.
  content->rect_transform()->size_delta = {400, 100};
  h.step();
  EXPECT_EQ(content_position(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine::testing
