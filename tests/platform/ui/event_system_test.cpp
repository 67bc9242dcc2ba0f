/*
 * Drives queued touches and mouse buttons through the EventSystem and checks which control reacts.
 * The fixture puts one button, Deal, at the centre of a canvas; tests add covers, a scroll view or
 * a carousel around it. Queued input takes effect when a frame is stepped, and the outcome is read
 * from the clicks list that the button listeners append to. That list grows for the whole test
 * unless it is cleared.
 */
#include "platform/engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/scroll_view.hpp"
#include "platform/engine/ui/snap_carousel.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// The screen is 1080 x 2640 like the canvas, so a screen pixel is a canvas unit and the
// canvas centre is at screen (540, 1320).
constexpr Vec2 kCentre{540, 1320};

class EventSystemTest : public ::testing::Test {
 public:
  EventSystemTest() {
    canvas_object = MakeCanvas("Canvas", 0);
    h.engine().CreateObject("EventSystem")->AddComponent<EventSystem>();
    // Deal covers 100 units to each side of the centre and 50 above and below, which the tap
    // offsets in the tests rely on.
    deal = MakeButton("Deal", canvas_object, {0, 0}, {200, 100});
  }

  GameObject* MakeCanvas(const std::string& name, int sorting_order) {
    GameObject* object = h.engine().CreateUIObject(name, nullptr);
    object->AddComponent<Canvas>()->sorting_order = sorting_order;
    return object;
  }

  // The Image is the graphic that a raycast can hit. The position is measured from the parent's
  // centre until a caller changes the anchors.
  GameObject* MakeImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* object = h.engine().CreateUIObject(name, parent);
    object->rect_transform()->anchored_position = position;
    object->rect_transform()->size_delta = size;
    object->AddComponent<Image>();
    return object;
  }

  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* object = MakeImage(name, parent, position, size);
    auto* button = object->AddComponent<Button>();
    // The name is captured by copy, because the listener outlives the reference passed in.
    button->AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  void Touch(Vec2 position, TouchPhase phase) {
    h.engine().input().QueueTouch({0, position, phase});
    h.step();
  }
  void Tap(Vec2 position) {
    Touch(position, TouchPhase::kBegan);
    Touch(position, TouchPhase::kEnded);
  }

  Harness h;
  GameObject* canvas_object;
  Button* deal;
  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TouchPressAndReleaseOverAButtonClicksIt) {
  Touch(kCentre + Vec2{90, 40}, TouchPhase::kBegan);
  EXPECT_TRUE(deal->pressed());
  EXPECT_TRUE(clicks.empty());
  // Press and release are 180 by 80 apart but both inside Deal. With nothing draggable here, the
  // click depends on the button under each, not on the distance moved.
  Touch(kCentre + Vec2{-90, -40}, TouchPhase::kEnded);
  EXPECT_FALSE(deal->pressed());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Deal"}));

  // Released away from the button: no click.
  Touch(kCentre, TouchPhase::kBegan);
  Touch(kCentre + Vec2{0, 300}, TouchPhase::kEnded);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(deal->pressed());

  // Down and up within one frame still clicks.
  h.engine().input().QueueTouch({0, kCentre, TouchPhase::kBegan});
  // Both events wait for the same step, so they must be handled one by one in order; looking only
  // at the final touch state would miss the press.
  h.engine().input().QueueTouch({0, kCentre, TouchPhase::kEnded});
  h.step();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, WhatIsDrawnOnTopDecides) {
  struct Case {
    std::string what;
    // Takes the fixture as an argument because canvas_object and deal are replaced for each case,
    // after this table is built.
    std::function<void(EventSystemTest&)> arrange;
    bool clicked;
  };
  // An object created later under the same parent draws above Deal, so the image below is arranged
  // by moving Deal last. The Text child has no Button of its own: the hit reaches the Button on
  // its parent. Back is created after the main canvas but sorts at -1, so sorting_order outranks
  // creation order.
  const std::vector<Case> cases = {
      {"a covering image",
       [](EventSystemTest& t) {
         t.MakeImage("Cover", t.canvas_object, {}, {500, 500});
       },
       false},
      {"a cover that is no raycast target",
       [](EventSystemTest& t) {
         t.MakeImage("Cover", t.canvas_object, {}, {500, 500})
             ->GetComponent<Image>()
             ->set_raycast_target(false);
       },
       true},
      {"an inactive cover",
       [](EventSystemTest& t) {
         t.MakeImage("Cover", t.canvas_object, {}, {500, 500})->SetActive(false);
       },
       true},
      {"an image drawn below",
       [](EventSystemTest& t) {
         t.MakeImage("Under", t.canvas_object, {}, {500, 500});
         t.canvas_object->Find("Deal")->SetAsLastSibling();
       },
       true},
      {"a label on the button",
       [](EventSystemTest& t) {
         t.MakeImage("Text", &t.deal->game_object(), {}, {100, 50});
       },
       true},
      {"a cover on a canvas sorted above",
       [](EventSystemTest& t) {
         t.MakeImage("Cover", t.MakeCanvas("Popup", 1), {}, {500, 500});
       },
       false},
      {"a cover on a canvas sorted below",
       [](EventSystemTest& t) {
         t.MakeImage("Cover", t.MakeCanvas("Back", -1), {}, {500, 500});
       },
       true},
      {"an inactive button", [](EventSystemTest& t) { t.deal->game_object().SetActive(false); },
       false},
      {"a button that is not interactable",
       [](EventSystemTest& t) { t.deal->set_interactable(false); }, false},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case.
    for (const auto& root : h.engine().roots())
      h.engine().Destroy(root.get());
    // canvas_object and deal still refer to the destroyed scene here, so both have to be assigned
    // again before arrange uses them.
    h.step();
    canvas_object = MakeCanvas("Canvas", 0);
    h.engine().CreateObject("EventSystem")->AddComponent<EventSystem>();
    deal = MakeButton("Deal", canvas_object, {0, 0}, {200, 100});
    c.arrange(*this);
    clicks.clear();
    Tap(kCentre);
    EXPECT_EQ(!clicks.empty(), c.clicked) << c.what;
  }
}

TEST_F(EventSystemTest, ScreenPixelsAreScaledToTheCanvas) {
  h.engine().screen().SetResolution(540, 1320, true);
  Button* corner = MakeButton("Corner", canvas_object, {440, 1220}, {200, 200});
  // Two units to the pixel at this resolution: (440, 1220) is halved to (220, 610) and added to
  // the screen centre (270, 660). Taken unscaled, the tap would land at (220, 610), outside both
  // buttons.
  Tap({270 + 220, 660 + 610});  // canvas (440, 1220)
  EXPECT_EQ(clicks, (std::vector<std::string>{"Corner"}));
  EXPECT_FALSE(corner->pressed());
  Tap({270, 660});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Corner", "Deal"}));
}

TEST_F(EventSystemTest, MouseButtonZeroActsLikeATouch) {
  h.engine().input().QueueMouseButton(0, true, kCentre);
  h.step();
  EXPECT_TRUE(deal->pressed());
  h.engine().input().QueueMouseButton(0, false, kCentre);
  h.step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Deal"}));
}

TEST_F(EventSystemTest, DraggingHandsTheTouchToTheScrollViewWithoutAClick) {
  GameObject* view_object = MakeImage("List", canvas_object, {0, -600}, {400, 400});
  GameObject* content = h.engine().CreateUIObject("Content", view_object);
  RectTransform& rect = *content->rect_transform();
  // Hung from the top edge: y = 0 shows the start of the list and a growing y moves it up.
  rect.anchor_min = rect.anchor_max = rect.pivot = {0.5f, 1};
  rect.size_delta = {400, 1000};
  auto* view = view_object->AddComponent<ScrollView>();
  view->content = content;
  view->horizontal = false;
  for (float y : {-50.0f, -450.0f, -750.0f}) {
    Button* row = MakeButton("Row " + std::to_string(int(-y)), content, {0, y}, {400, 100});
    // Measuring from the top of the content rather than its centre puts the rows at canvas y -450,
    // -850 and -1150 before scrolling.
    row->game_object().rect_transform()->anchor_min = {0.5f, 1};
    row->game_object().rect_transform()->anchor_max = {0.5f, 1};
  }
  Button* first_row = content->child(0)->GetComponent<Button>();

  const Vec2 row = kCentre + Vec2{0, -600 + 200 - 50};
  Touch(row, TouchPhase::kBegan);
  EXPECT_TRUE(first_row->pressed());
  Touch(row + Vec2{0, 5}, TouchPhase::kMoved);  // under the threshold: still a press
  EXPECT_EQ(rect.anchored_position.y, 0.0f);
  Touch(row + Vec2{30, 120}, TouchPhase::kMoved);
  EXPECT_FALSE(first_row->pressed());
  EXPECT_TRUE(view->dragging());
  // The content moves by the full 120 since the press, with the first 5 included; the sideways 30
  // is dropped because horizontal is off.
  EXPECT_EQ(rect.anchored_position, (Vec2{0, 120}));
  Touch(row + Vec2{30, 150}, TouchPhase::kEnded);
  // The last 30 of movement arrive with the release and still count.
  EXPECT_EQ(rect.anchored_position, (Vec2{0, 150}));
  EXPECT_FALSE(view->dragging());
  EXPECT_TRUE(clicks.empty());

  // Rows outside the view take no touches: the first is now above it, the last below it.
  for (float y : {-300.0f, -1000.0f})
    Tap(kCentre + Vec2{0, y});
  // Scrolled by 150, the rows are centred at -300, -700 and -1000, while the view shows -800 to
  // -400.
  EXPECT_TRUE(clicks.empty());
  Tap(kCentre + Vec2{0, -700});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row 450"}));
}

TEST_F(EventSystemTest, SwipeOnTheCarouselSnapsToTheNextElement) {
  GameObject* scroller = MakeImage("StageScroller", canvas_object, {0, 600}, {300, 500});
  GameObject* content = h.engine().CreateUIObject("Content", scroller);
  for (const char* name : {"Singapore", "Macao", "Vegas"})
    MakeButton(name, content, {}, {300, 500});
  auto* carousel = scroller->AddComponent<SnapCarousel>();
  carousel->content = content;
  h.step();

  const Vec2 start = kCentre + Vec2{0, 600};
  Touch(start, TouchPhase::kBegan);
  Touch(start + Vec2{-100, 0}, TouchPhase::kMoved);
  Touch(start + Vec2{-200, 0}, TouchPhase::kEnded);
  // Released at -200, the content is 100 from the second element's stop at -300 and 200 from the
  // first, so it glides on to -300.
  h.advance(1.0);
  EXPECT_EQ(carousel->current_index(), 1);
  EXPECT_FLOAT_EQ(content->rect_transform()->anchored_position.x, -300.0f);
  EXPECT_TRUE(clicks.empty());

  Tap(start);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Macao"}));
}

TEST_F(EventSystemTest, RaycastListsTopmostFirst) {
  MakeImage("Cover", canvas_object, {}, {500, 500});
  auto* popup = MakeCanvas("Popup", 3);
  MakeImage("Dialog", popup, {}, {300, 300});
  auto* system = h.engine().FindObjectOfType<EventSystem>();
  std::vector<std::string> names;
  for (Graphic* graphic : system->RaycastAll(kCentre))
    names.push_back(graphic->game_object().name());
  // Canvas order comes first, then sibling order: Dialog is on the canvas sorted at 3, and Cover
  // was added after Deal.
  EXPECT_EQ(names, (std::vector<std::string>{"Dialog", "Cover", "Deal"}));
  EXPECT_EQ(system->Raycast(kCentre + Vec2{1000, 0}), nullptr);
}

}  // namespace
}  // namespace engine::testing
