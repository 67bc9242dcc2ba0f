// Looks and sprite skins: images and floats set by name reach the graphics a skin binds, at
// once, for every skin that wears the look, and a swapped look or mesh redraws.
#include <gtest/gtest.h>

#include "platform/engine/animation/look.hpp"
#include "platform/engine/animation/sprite_skin.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class SpriteSkinTest : public ::testing::Test {
 protected:
  Harness h;

  struct Drawn {
    SpriteSkin* skin;
    Image* body;
    Image* glow;
  };

  // Builds an object with two child images and binds them by property name. No look is set yet, so
  // the test decides whether properties are filled in before or after the skin wears the look.
  Drawn MakeSkin(const std::string& name) {
    GameObject* object = h.engine().CreateUIObject(name, nullptr);
    auto* skin = object->AddComponent<SpriteSkin>();
    auto* body = h.engine().CreateUIObject("Body", object)->AddComponent<Image>();
    auto* glow = h.engine().CreateUIObject("Glow", object)->AddComponent<Image>();
    skin->BindImage("_BaseMap", body);
    skin->BindImage("_MaskMap", glow);
    // 0.4 is the value that gives full alpha: the image shows the property divided by it, held at
    // 0 from below.
    skin->BindAlpha("_VFXGlowingPower", glow, 0.4f);
    return {skin, body, glow};
  }
};

TEST_F(SpriteSkinTest, PropertiesSetByNameReachEveryWearer) {
  auto look = std::make_shared<Look>("Unlit");
  // Set before a skin wears the look, so set_looks has to read what is already there and not wait
  // for a change.
  look->SetImage("_BaseMap", std::make_shared<Sprite>("chest_gold_body"));
  const Drawn a = MakeSkin("A");
  const Drawn b = MakeSkin("B");
  a.skin->set_looks({look});
  b.skin->set_looks({look});
  ASSERT_TRUE(a.body->sprite());
  EXPECT_EQ(a.body->sprite()->name(), "chest_gold_body");
  EXPECT_FLOAT_EQ(a.glow->alpha(), 0.0f);  // no glow power set: reads 0

  // From here the look is already worn by both skins. No frame is stepped before the checks, so
  // the setters themselves must push the change to both.
  look->SetImage("_MaskMap", std::make_shared<Sprite>("chest_gold_glow"));
  // 0.2 / 0.4 = 0.5 alpha.
  look->SetFloat("_VFXGlowingPower", 0.2f);
  for (const Drawn& drawn : {a, b}) {
    ASSERT_TRUE(drawn.glow->sprite());
    EXPECT_EQ(drawn.glow->sprite()->name(), "chest_gold_glow");
    EXPECT_FLOAT_EQ(drawn.glow->alpha(), 0.5f);
  }
  // A negative value draws as alpha 0, but the look keeps the number unchanged for whoever reads
  // it back.
  look->SetFloat("_VFXGlowingPower", -0.3f);
  EXPECT_FLOAT_EQ(a.glow->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(look->GetFloat("_VFXGlowingPower"), -0.3f);
  // A name that was never set gives the caller's fallback.
  EXPECT_FLOAT_EQ(look->GetFloat("_Missing", 7.0f), 7.0f);
}

TEST_F(SpriteSkinTest, ASwappedLookRedrawsAndTheOldOneNoLongerReaches) {
  auto wood = std::make_shared<Look>("wood");
  wood->SetImage("_BaseMap", std::make_shared<Sprite>("wood"));
  auto gold = std::make_shared<Look>("gold");
  gold->SetImage("_BaseMap", std::make_shared<Sprite>("gold"));
  const Drawn drawn = MakeSkin("Chest");
  drawn.skin->set_looks({wood});
  // set_looks replaces the whole list, so the skin must also stop listening to the wood look.
  drawn.skin->set_looks({gold});
  EXPECT_EQ(drawn.body->sprite()->name(), "gold");
  // The test still holds the old look and can change it; the skin must not take that change for
  // its own.
  wood->SetImage("_BaseMap", std::make_shared<Sprite>("wood2"));
  EXPECT_EQ(drawn.body->sprite()->name(), "gold");
}

TEST_F(SpriteSkinTest, ALookOutlivesItsSkin) {
  auto look = std::make_shared<Look>();
  const Drawn drawn = MakeSkin("Chest");
  drawn.skin->set_looks({look});
  h.engine().Destroy(&drawn.skin->game_object());
  // The step comes before the look is touched, so a destruction that waits for the end of the
  // frame has happened by then.
  h.step();
  // Reaching into the destroyed skin would fail under the sanitizers.
  look->SetFloat("_VFXGlowingPower", 0.4f);
  EXPECT_FLOAT_EQ(look->GetFloat("_VFXGlowingPower"), 0.4f);
}

TEST_F(SpriteSkinTest, TheFrameShowsTheNearestMeshEntry) {
  const Drawn drawn = MakeSkin("Chest");
  auto* lid = h.engine().CreateUIObject("Lid", &drawn.skin->game_object())->AddComponent<Image>();
  drawn.skin->BindFrame(lid);
  drawn.skin->set_mesh({std::make_shared<Sprite>("closed"), std::make_shared<Sprite>("open")});
  // The mesh has two entries, so frame 5 is held to index 1 and frame -1 to index 0. The alpha
  // goes to the bound image along with the frame.
  drawn.skin->set_pose(5, 0.5f);
  EXPECT_EQ(lid->sprite()->name(), "open");
  EXPECT_FLOAT_EQ(lid->alpha(), 0.5f);
  drawn.skin->set_pose(-1, 1.0f);
  EXPECT_EQ(lid->sprite()->name(), "closed");
}

}  // namespace
}  // namespace engine::testing
