// The animation state machine: states by name, play, cross-fade, hand-overs and what it writes
// to its object, stepped frame by frame through the harness.
#include <gtest/gtest.h>

#include "platform/engine/animation/animator.hpp"
#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// A drop from 100 units above over 0.5 s, then a rest that loops; an open that holds frame 2.
AnimationClip Drop() {
  // A key pairs a time with a pose: the frame, an offset from the rest position, then two factors
  // that are 1 at rest. After the keys come the loop flag and the state that takes over at the
  // end, here Idle.
  return {{{0.0f, {0, {0, 100}, 1.0f, 1.0f}}, {0.5f, {0, {0, 0}, 1.0f, 1.0f}}}, false, "Idle"};
}
AnimationClip Idle() {
  return {{{0.0f, {0, {0, 0}, 1.0f, 1.0f}}, {1.0f, {0, {0, 10}, 1.0f, 1.0f}}}, true, ""};
}
AnimationClip Open() {
  // The empty last field names no successor, so the clip stays on its last key after 0.2 s.
  return {{{0.0f, {0, {}, 1.0f, 1.0f}}, {0.1f, {1, {}, 1.0f, 1.0f}}, {0.2f, {2, {}, 1.0f, 1.0f}}},
          false,
          ""};
}
AnimationClip Vanish() {
  // Both factors fall together, so 0.25 s in they stand at 0.5, which the cross-fade test counts
  // on.
  return {{{0.0f, {0, {}, 1.0f, 1.0f}}, {0.5f, {0, {}, 0.0f, 0.0f}}}, false, ""};
}

class AnimatorTest : public ::testing::Test {
 protected:
  Harness h;
  GameObject* object = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    object = h.engine().CreateUIObject("Chest", nullptr);
    // Clip offsets are added to this rest position, so it is set before the animator exists:
    // Drop's first key shows y at -200 + 100 = -100.
    object->rect_transform()->anchored_position = {50, -200};
    animator = object->AddComponent<Animator>();
    // Idle has to be added first, because the first state added is the one the animator starts in.
    animator->AddState("Idle", Idle());
    animator->AddState("Drops", Drop());
    animator->AddState("Opens", Open());
    animator->AddState("Disappears", Vanish());
  }
  Vec2 at() const { return object->rect_transform()->anchored_position; }
};

TEST_F(AnimatorTest, StartsInItsFirstStateAtItsRest) {
  const AnimatorStateInfo state = animator->current_state();
  EXPECT_TRUE(state.IsName("Idle"));
  EXPECT_EQ(state.name_hash, Animator::StringToHash("Idle"));
  EXPECT_EQ(at(), (Vec2{50, -200}));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndAFinishedClipHandsOver) {
  animator->Play("Drops");
  EXPECT_TRUE(animator->current_state().IsName("Drops"));
  // No frame is stepped after Play, so the pose must already be written by the call itself.
  EXPECT_EQ(at(), (Vec2{50, -100}));
  h.advance(0.25);
  EXPECT_NEAR(at().y, -150.0f, 1.0f);
  // 0.55 s in total is past the 0.5 s drop, which leaves about 0.05 of the one-second Idle loop.
  h.advance(0.3);
  EXPECT_TRUE(animator->current_state().IsName("Idle"));
  EXPECT_LT(animator->current_state().normalized_time, 0.1f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheShownPose) {
  animator->Play("Drops");  // 100 above the rest
  animator->CrossFade("Disappears", 0.5f);
  // The target counts as the current state from the first moment of the fade, while the object
  // still shows the old pose.
  EXPECT_TRUE(animator->current_state().IsName("Disappears"));
  EXPECT_TRUE(animator->in_transition());
  EXPECT_EQ(at(), (Vec2{50, -100}));
  h.advance(0.25);
  // Half-way: the offset halfway back from 100, the scale between 1 and the clip's 0.5.
  EXPECT_NEAR(at().y, -150.0f, 1.5f);
  // With equal weights the scale is 0.5 * 1 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(object->transform().local_scale().x, 0.75f, 0.02f);
  // At 0.55 s both the fade and the clip, which ran along with it, are over.
  h.advance(0.3);
  EXPECT_FALSE(animator->in_transition());
  EXPECT_NEAR(object->transform().local_scale().x, 0.0f, 1e-4f);
  EXPECT_NEAR(animator->pose().alpha, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, FramesStepAndTheLastPoseHolds) {
  animator->Play("Opens");
  EXPECT_EQ(animator->pose().frame, 0);
  // Between the keys at 0.1 s and 0.2 s the frame stays a whole number, that of the earlier key.
  h.advance(0.12);
  EXPECT_EQ(animator->pose().frame, 1);
  h.advance(1.0);
  EXPECT_EQ(animator->pose().frame, 2);
  EXPECT_TRUE(animator->current_state().IsName("Opens"));
  // Time keeps counting for a held clip, so values above 1 mean finished, not wrapped.
  EXPECT_GT(animator->current_state().normalized_time, 1.0f);
}

TEST_F(AnimatorTest, LoopingStatesWrap) {
  // 1.5 s wraps to 0.5 s of the one-second loop: offset 5, so y is -195.
  h.advance(1.5);
  EXPECT_NEAR(at().y, -195.0f, 0.5f);
  EXPECT_TRUE(animator->current_state().IsName("Idle"));
}

TEST_F(AnimatorTest, UnknownAndDuplicateStatesChangeNothing) {
  // Leaving Idle first makes a silent fall back to the first state visible.
  animator->Play("Drops");
  animator->CrossFade("Explodes", 0.2f);
  EXPECT_TRUE(animator->current_state().IsName("Drops"));
  EXPECT_FALSE(animator->AddState("Drops", Idle()));
  EXPECT_NE(h.log_text().find("no state 'Explodes'"), std::string::npos);
}

TEST_F(AnimatorTest, ThePoseReachesTheSkinOnItsObject) {
  auto* skin = object->AddComponent<SpriteSkin>();
  GameObject* lid = h.engine().CreateUIObject("Lid", object);
  auto* image = lid->AddComponent<Image>();
  SpriteSet frames;
  for (const char* name : {"closed", "ajar", "open"})
    frames.push_back(std::make_shared<Sprite>(name));
  skin->set_mesh(frames);
  skin->BindFrame(image);
  animator->Play("Opens");
  h.advance(0.3);
  EXPECT_EQ(skin->frame(), 2);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name(), "open");
  // A fade of zero length switches directly; 0.6 s then covers the 0.5 s clip and brings the
  // image's alpha to 0.
  animator->CrossFade("Disappears", 0.0f);
  h.advance(0.6);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
