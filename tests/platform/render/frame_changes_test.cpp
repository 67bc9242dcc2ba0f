// What a renderer that keeps its last frame redraws: the commands that differ between two
// frames' lists, the box a turned command covers, and the few rectangles that cover them.
#include "platform/engine/render/frame_changes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace render_test {
namespace {

using engine::DifferenceOf;
using engine::DirtyRegion;
using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::WindowRect;
using ::testing::ElementsAre;
using ::testing::Pair;

// Small lists of quads go through DifferenceOf, which answers in indices: `before` points into the
// old list, `after` into the new one, and `same` pairs an old index with its new one. The quads
// share kind and size, so position alone tells them apart. The later tests leave lists behind and
// check the geometry: the box of a turned command, then how DirtyRegion grows, merges and finally
// collapses its rectangles.
DrawCommand Quad(float x, float y, float width = 10, float height = 10) {
  DrawCommand command;
  command.kind = DrawKind::kQuad;
  command.target = {x, y, width, height};
  return command;
}

DrawList ListOf(std::vector<DrawCommand> commands) {
  DrawList list;
  list.area = {0, 0, 450, 1100};
  list.commands = std::move(commands);
  return list;
}

TEST(FrameChangesTest, OnlyTheMovedCommandDiffers) {
  const DrawList before = ListOf({Quad(0, 0), Quad(20, 0), Quad(40, 0)});
  const DrawList after = ListOf({Quad(0, 0), Quad(25, 5), Quad(40, 0)});
  const engine::ListDifference difference = DifferenceOf(before, after);
  // A moved quad is reported on both sides, since its old place and its new one both need
  // redrawing.
  EXPECT_THAT(difference.before, ElementsAre(1));
  EXPECT_THAT(difference.after, ElementsAre(1));
  EXPECT_THAT(difference.same, testing::UnorderedElementsAre(Pair(0, 0), Pair(2, 2)));
}

TEST(FrameChangesTest, AnInsertedCommandLeavesTheOthersMatchedAroundIt) {
  const DrawList before = ListOf({Quad(0, 0), Quad(20, 0), Quad(40, 0)});
  const DrawList after = ListOf({Quad(0, 0), Quad(99, 99), Quad(20, 0), Quad(40, 0)});
  const engine::ListDifference difference = DifferenceOf(before, after);
  EXPECT_TRUE(difference.before.empty());
  EXPECT_THAT(difference.after, ElementsAre(1));
  // The quad at x = 20 goes from index 1 to 2 and the one at x = 40 from 2 to 3. Comparing index
  // by index would report both as changed.
  EXPECT_THAT(difference.same, testing::UnorderedElementsAre(Pair(0, 0), Pair(1, 2), Pair(2, 3)));
}

TEST(FrameChangesTest, ARemovedCommandIsGoneAndUnchangedListsDifferNowhere) {
  const DrawList before = ListOf({Quad(0, 0), Quad(20, 0), Quad(40, 0)});
  const engine::ListDifference removed = DifferenceOf(before, ListOf({Quad(0, 0), Quad(40, 0)}));
  EXPECT_THAT(removed.before, ElementsAre(1));
  EXPECT_TRUE(removed.after.empty());
  const engine::ListDifference none = DifferenceOf(before, before);
  EXPECT_TRUE(none.before.empty());
  EXPECT_TRUE(none.after.empty());
  // Two empty difference lists could also come from a result that matched nothing, so the pairs
  // are counted too.
  EXPECT_EQ(none.same.size(), 3u);
}

TEST(FrameChangesTest, KeepingThePlacementOfALookAlikeCopiesOnlyWhereItIs) {
  DrawCommand shown = Quad(10.004f, 20.0f);
  shown.angle = 0.001f;
  DrawCommand next = Quad(10.0f, 20.003f);
  next.color = {1, 2, 3, 4};
  engine::KeepPlacement(shown, next);
  EXPECT_EQ(next.target.x, 10.004f);
  EXPECT_EQ(next.target.y, 20.0f);
  EXPECT_EQ(next.angle, 0.001f);
  EXPECT_EQ(next.color.r, 1);  // not placement: stays
}

TEST(FrameChangesTest, ATurnedCommandCoversItsTurnedCorners) {
  DrawCommand card = Quad(100, 100, 20, 40);
  card.pivot = {10, 20};  // its centre
  card.angle = 90.0f;
  // The pivot is relative to the target's corner, so the centre is (110, 120). A quarter turn
  // swaps the sides to 40 by 20, giving x = 110 - 20 = 90 and y = 120 - 10 = 110.
  const WindowRect box = engine::TurnedBox(card, card.target);
  EXPECT_NEAR(box.x, 90.0f, 0.01f);
  EXPECT_NEAR(box.y, 110.0f, 0.01f);
  EXPECT_NEAR(box.width, 40.0f, 0.01f);
  EXPECT_NEAR(box.height, 20.0f, 0.01f);
  card.angle = 0.0f;
  const WindowRect same = engine::TurnedBox(card, card.target);
  EXPECT_EQ(same.x, 100.0f);
  EXPECT_EQ(same.width, 20.0f);
}

TEST(FrameChangesTest, TheRegionGrowsToWholePixelsAndMergesWhatMeets) {
  DirtyRegion region;
  region.Add({10.5f, 10.5f, 5.0f, 5.0f});
  ASSERT_EQ(region.rects().size(), 1u);
  const WindowRect& grown = region.rects()[0];
  EXPECT_EQ(grown.x, 8.0f);  // floor(10.5 - 2)
  EXPECT_EQ(grown.y, 8.0f);
  EXPECT_EQ(grown.width, 10.0f);           // ceil(15.5 + 2) - 8
  // Unpadded, the two are apart (15.5 against 16). With the margin this one starts at 14, inside
  // the first, which ends at 18.
  region.Add({16.0f, 16.0f, 4.0f, 4.0f});  // meets the first once grown
  ASSERT_EQ(region.rects().size(), 1u);
  region.Add({300.0f, 900.0f, 10.0f, 10.0f});  // far away: a second rectangle
  EXPECT_EQ(region.rects().size(), 2u);
  // Padding an empty rectangle would give a box from -2 to 2 that meets neither of the others and
  // counts as a third.
  region.Add({0, 0, 0, 0});  // nothing
  EXPECT_EQ(region.rects().size(), 2u);
}

TEST(FrameChangesTest, PastAHandfulOfRectanglesTheRegionBecomesOne) {
  DirtyRegion region;
  // The `<=` adds one rectangle more than the limit. Each spans under 10 pixels once grown and
  // they lie 50 by 100 apart, so only the count can join them.
  for (size_t i = 0; i <= DirtyRegion::kMaxRects; ++i) {
    region.Add({float(i) * 50.0f, float(i) * 100.0f, 5.0f, 5.0f});
  }
  ASSERT_EQ(region.rects().size(), 1u);
  const WindowRect& all = region.rects()[0];
  EXPECT_LE(all.x, 0.0f);
  EXPECT_GE(all.x + all.width, float(DirtyRegion::kMaxRects) * 50.0f + 5.0f);
}

}  // namespace
}  // namespace render_test
