/*
 * Checks that a SnapCarousel brings the chosen element into place by moving its content sideways,
 * at once with Reset or over time with SnapTo and after a drag. Element i stands at i steps, so
 * the content rests at minus i steps, and the index is held between 0 and the last child. The
 * fixture's listener records each index it is told in heard.
 */
#include "platform/engine/ui/snap_carousel.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class SnapCarouselTest : public ::testing::Test {
 protected:
  SnapCarouselTest() {
    GameObject* scroller = h.engine().CreateUIObject("StageScroller", nullptr);
    scroller->rect_transform()->size_delta = {300, 500};
    content = h.engine().CreateUIObject("Content", scroller);
    for (const char* name : {"Singapore", "Macao", "Vegas"})
      h.engine().CreateUIObject(name, content);
    carousel = scroller->AddComponent<SnapCarousel>();
    carousel->content = content;
    carousel->spacing = 20;  // one step is 320
    carousel->AddListener([this](int index) { heard.push_back(index); });
  }

  float content_x() const { return content->rect_transform()->anchored_position.x; }

  Harness h;
  GameObject* content;
  SnapCarousel* carousel;
  std::vector<int> heard;
};

TEST_F(SnapCarouselTest, ResetJumpsToTheClampedElementAndAlwaysTells) {
  struct Case {
    int asked;
    int index;
  };
  // Asking for 2 twice tells the listener twice, unlike SnapTo, which is silent when the index
  // stays the same.
  for (const Case& c : std::vector<Case>{{2, 2}, {2, 2}, {0, 0}, {9, 2}, {-3, 0}}) {
    heard.clear();
    carousel->Reset(c.asked);
    EXPECT_EQ(carousel->current_index(), c.index);
    EXPECT_FLOAT_EQ(content_x(), -320.0f * c.index);
    EXPECT_EQ(heard, (std::vector<int>{c.index}));
    EXPECT_FALSE(carousel->snapping());
  }
  // Elements stand one step apart.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(content->child(i)->rect_transform()->anchored_position.x, 320.0f * i);
  }
}

TEST_F(SnapCarouselTest, SnapToGlidesWithOutQuadAndLandsExactly) {
  carousel->Reset(0);
  h.step();
  heard.clear();
  carousel->SnapTo(2);
  EXPECT_EQ(carousel->current_index(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));  // told at once
  EXPECT_TRUE(carousel->snapping());

  h.step();
  // t is the part of the glide done after one frame of about 1/60 s; 1 - (1 - t)^2 starts fast and
  // slows down. At t = 0.1 it would have covered 19 percent of the 640.
  const float t = 0.016667f / carousel->snap_duration;
  EXPECT_NEAR(content_x(), -640.0f * (1.0f - (1.0f - t) * (1.0f - t)), 0.05f);
  // One frame has already run, so this passes the end of the glide.
  h.advance(carousel->snap_duration);
  EXPECT_FLOAT_EQ(content_x(), -640.0f);
  EXPECT_FALSE(carousel->snapping());

  heard.clear();
  carousel->SnapTo(7);  // clamped onto the current element: nothing to tell
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(carousel->current_index(), 2);
}

TEST_F(SnapCarouselTest, DragEndSnapsToTheNearestElement) {
  carousel->Reset(0);
  heard.clear();
  struct Case {
    float drag;
    int index;
  };
  // Drags continue from the last landing. From -320, a drag of -250 reaches -570, nearest to -640,
  // so index 2; from there 130 gives -510, still nearest to -640, but 170 gives -470, nearer to
  // -320.
  for (const Case& c : std::vector<Case>{
           {-200, 1}, {-100, 1}, {-250, 2}, {-9999, 2}, {130, 2}, {170, 1}, {9999, 0}}) {
    carousel->OnBeginDrag();
    carousel->OnDrag({c.drag, 40});
    carousel->OnEndDrag();
    // Lets the glide finish, or the next drag would start between two elements.
    h.advance(1.0);
    EXPECT_EQ(carousel->current_index(), c.index) << "drag " << c.drag;
    EXPECT_FLOAT_EQ(content_x(), -320.0f * c.index) << "drag " << c.drag;
    EXPECT_FLOAT_EQ(content->rect_transform()->anchored_position.y, 0.0f);
  }
  // Seven drags but four entries: landing on the same element again is silent.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(SnapCarouselTest, MissingContentIsLoggedAndNothingMoves) {
  carousel->content = nullptr;
  carousel->Reset(1);
  carousel->SnapTo(1);
  EXPECT_EQ(carousel->current_index(), 0);
  // Even Reset, which tells the listener on each call when there is content, stays silent.
  EXPECT_TRUE(heard.empty());
  EXPECT_NE(h.log_text().find("SnapCarousel content is not set."), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
