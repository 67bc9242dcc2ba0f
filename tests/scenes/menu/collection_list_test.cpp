// The collection screen's list of sets scrolls under the player's finger: a drag moves the rows
// and taps nothing.
#include <gtest/gtest.h>

#include "lobby/SmoothScrollRect.hpp"
#include "menu_fixture.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/event_system.hpp"

namespace velmora::menu_test {
namespace {

// The harness screen is the canvas, 1080 x 2640: its centre is at screen (540, 1320).
constexpr engine::Vec2 kScreenCentre{540, 1320};

class CollectionListTest : public MenuTest {
 protected:
  // Touches reach the screens through an event system, which the desktop game keeps across
  // scenes.
  CollectionListTest() {
    engine::GameObject* events = h.engine().CreateObject("EventSystem");
    events->AddComponent<engine::EventSystem>();
    h.engine().DontDestroyOnLoad(events);
  }
  void Touch(engine::Vec2 position, engine::TouchPhase phase) {
    h.engine().input().QueueTouch({0, position, phase});
    h.step();
  }
  float ListOffset() { return h.find("contentParent")->rect_transform()->anchored_position.y; }
};

TEST_F(CollectionListTest, ADragScrollsTheSetsAndStopsAtTheLastOne) {
  Returning(1, 1000);
  OpenMenu();
  Play();
  ASSERT_TRUE(h.click("BoxUIOpen"));
  h.step();
  ASSERT_TRUE(h.click("OpenInventory"));
  h.step();
  engine::GameObject* list = h.find("SetList");
  ASSERT_NE(list->GetComponent<SmoothScrollRect>(), nullptr);
  EXPECT_EQ(ListOffset(), 0.0f);

  const engine::Vec2 start = kScreenCentre + list->rect_transform()->anchored_position;
  Touch(start, engine::TouchPhase::kBegan);
  Touch(start + engine::Vec2{0, 300}, engine::TouchPhase::kMoved);
  Touch(start + engine::Vec2{0, 400}, engine::TouchPhase::kEnded);
  EXPECT_EQ(ListOffset(), 400.0f);
  EXPECT_TRUE(h.is_active("inventoryPanel"));

  // Far past the end: the last row rests at the bottom of the list.
  Touch(start, engine::TouchPhase::kBegan);
  Touch(start + engine::Vec2{0, 900}, engine::TouchPhase::kMoved);
  Touch(start + engine::Vec2{0, 5000}, engine::TouchPhase::kEnded);
  const float list_height = list->rect_transform()->size_delta.y;
  const float content_height = h.find("contentParent")->rect_transform()->size_delta.y;
  EXPECT_EQ(ListOffset(), content_height - list_height);
}

}  // namespace
}  // namespace velmora::menu_test
