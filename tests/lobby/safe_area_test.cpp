// Safe-area fitting on a screen with a notch: the fitted rectangles, and the screens' top rows
// moving down under the notch while the rest of the screen stays where it was.
#include <gtest/gtest.h>

#include "lobby/Notch.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/testing/harness.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

// A 1080 x 2400 phone with a notch of 100 pixels across its top.
void Notched(engine::testing::Harness& h) {
  h.engine().screen().SetResolution(1080, 2400, true);
  h.engine().screen().set_safe_area({0, 0, 1080, 2300});
}

float WorldY(engine::testing::Harness& h, const char* name) {
  return h.find(name)->transform().position().y;
}

TEST(SafeAreaTest, TheTablesSafeAreaCoversAllButTheNotch) {
  engine::testing::Harness h;
  Notched(h);
  ASSERT_TRUE(h.load_scene("GameTest"));
  h.step();
  const auto* notch = h.find("SafeArea")->GetComponent<Notch>();
  ASSERT_NE(notch, nullptr);
  EXPECT_FLOAT_EQ(notch->min_anchor().x, 0.0f);
  EXPECT_FLOAT_EQ(notch->min_anchor().y, 0.0f);
  EXPECT_FLOAT_EQ(notch->max_anchor().x, 1.0f);
  EXPECT_FLOAT_EQ(notch->max_anchor().y, 0.9583333f);
  const auto* rect = h.find("SafeArea")->rect_transform();
  EXPECT_FLOAT_EQ(rect->anchor_max.y, 0.9583333f);
}

struct ScreenCase {
  const char* name;
  const char* scene;
  const char* top_row;  // moves under the notch
  const char* unmoved;  // lower down, stays put
};

class NotchedScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(NotchedScreenTest, TheTopRowsMoveDownByTheNotchAndNothingElseMoves) {
  const ScreenCase& c = GetParam();
  float top_row[2] = {};
  float unmoved[2] = {};
  for (int notched = 0; notched < 2; ++notched) {
    engine::testing::Harness h;
    h.prefs().SetInt(keys::kFirstTime, 1);
    h.engine().screen().SetResolution(1080, 2400, true);
    if (notched == 1)
      Notched(h);
    ASSERT_TRUE(h.load_scene(c.scene));
    h.step();
    top_row[notched] = WorldY(h, c.top_row);
    unmoved[notched] = WorldY(h, c.unmoved);
  }
  // The canvas is 10 world units high; the notch takes 100 of 2400 pixels.
  EXPECT_NEAR(top_row[0] - top_row[1], 10.0f * 100.0f / 2400.0f, 1e-3f);
  EXPECT_FLOAT_EQ(unmoved[0], unmoved[1]);
}

INSTANTIATE_TEST_SUITE_P(Screens, NotchedScreenTest,
                         ::testing::Values(ScreenCase{"Table", "GameTest", "BackBtn", "Deal"},
                                           ScreenCase{"Lobby", "Menu", "BalancePlate",
                                                      "BoxUIOpen"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
