// What the desktop renderer draws for a scene: world sprites in sorting order under the camera,
// canvases after them where the event system expects them, button tints, clipping, and frames
// that compare equal exactly when nothing visible changed.
#include "platform/engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/engine/ui/scroll_view.hpp"
#include "platform/testing/harness.hpp"

namespace render_test {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::DrawListCollector;
using engine::GameObject;
using engine::PixelRect;
using engine::Vec2;

// The pixel numbers expected below follow from this size: 1100 high for the camera's scale, 450
// wide for the canvas scale of 450/1080.
constexpr PixelRect kArea{0, 0, 450, 1100};

class DrawListTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
  engine::Engine& engine = harness.engine();
  // One collector serves all the frames of a test, while Collect fills a new list each time, so
  // earlier frames stay intact for comparison.
  DrawListCollector collector;

  DrawList Collect() {
    DrawList list;
    collector.Collect(engine, kArea, list);
    return list;
  }

  // Keeps the drawing order, so tests can compare sequences. The commands are copied, so the
  // result may outlive a temporary list, as in OfKind(Collect(), ...).
  static std::vector<DrawCommand> OfKind(const DrawList& list, DrawKind kind) {
    std::vector<DrawCommand> found;
    for (const DrawCommand& command : list.commands) {
      if (command.kind == kind) {
        found.push_back(command);
      }
    }
    return found;
  }

  // The sprite takes the object's name, which lets a test tell from a draw command which object it
  // came from.
  engine::SpriteRenderer* Sprite(const std::string& name, int order, GameObject* parent = nullptr) {
    GameObject* object = engine.CreateObject(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(std::make_shared<engine::Sprite>(name));
    renderer->set_sorting_order(order);
    return renderer;
  }

  // Returns the object rather than the component, so that it can be passed to Ui as the parent.
  GameObject* Canvas(const std::string& name, int order = 0) {
    GameObject* object = engine.CreateUIObject(name, nullptr);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sorting_order = order;
    canvas->ApplyReferenceResolution();
    return object;
  }

  // Anchors and pivot keep their defaults; a test that needs others sets them on the result.
  GameObject* Ui(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* object = engine.CreateUIObject(name, parent);
    object->rect_transform()->anchored_position = position;
    object->rect_transform()->size_delta = size;
    return object;
  }
};

// "late" and "early" share order 5 and come out in the order they were created, after "back" at
// -10. An inactive object, a disabled renderer and a renderer without a sprite each give no
// command.
TEST_F(DrawListTest, WorldSpritesAreSortedByOrderThenByTree) {
  Sprite("late", 5);
  Sprite("back", -10);
  Sprite("early", 5);
  Sprite("hidden", 0)->game_object().SetActive(false);
  Sprite("off", 0)->set_enabled(false);
  engine.CreateObject("blank")->AddComponent<engine::SpriteRenderer>();  // no sprite: nothing

  std::vector<std::string> drawn;
  for (const DrawCommand& command : OfKind(Collect(), DrawKind::kSprite)) {
    drawn.push_back(command.sprite->name());
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"back", "late", "early"}));
}

TEST_F(DrawListTest, TheCameraMapsWorldUnitsToTheArea) {
  // The orthographic size is half the visible height, so 10 units fill 1100 pixels.
  engine.screen().set_camera_orthographic_size(5.0f);
  engine::SpriteRenderer* card = Sprite("card", 0);
  card->set_size({1.4f, 1.9f});
  card->transform().set_position({1.0f, -2.0f, 0.0f});
  card->transform().set_local_scale({0.5f, 0.5f, 1.0f});

  const std::vector<DrawCommand> sprites = OfKind(Collect(), DrawKind::kSprite);
  ASSERT_EQ(sprites.size(), 1u);
  // 110 pixels a unit: centre (225 + 110, 550 + 220), size 0.7 x 0.95 units.
  EXPECT_NEAR(sprites[0].target.x, 335.0f - 38.5f, 0.01f);
  // Window y grows downwards, so the world's y of -2 lies 220 pixels below the middle. The target
  // holds the upper left corner: the centre less half the size, 770 - 52.25 = 717.75.
  EXPECT_NEAR(sprites[0].target.y, 770.0f - 52.25f, 0.01f);
  EXPECT_NEAR(sprites[0].target.width, 77.0f, 0.01f);
  EXPECT_NEAR(sprites[0].target.height, 104.5f, 0.01f);
}

// Where a graphic is drawn is where a tap reaches it: the same rect the event system's layout
// gives, through the same screen mapping, for nested anchors, pivots and scales.
TEST_F(DrawListTest, GraphicsLieWhereTheLayoutPutsThem) {
  struct Case {
    const char* name;
    Vec2 anchor_min, anchor_max, pivot, position, size, parent_scale;
  };
  // The cases cover a point anchor in the middle, one in a corner with the pivot there too,
  // anchors that span part of the parent, and a parent scaled differently in x and y.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {300, 120}, {1, 1}},
      {"top left", {0, 1}, {0, 1}, {0, 1}, {40, -60}, {200, 100}, {1, 1}},
      {"stretched", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {1, 1}},
      {"scaled parent", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {150, 150}, {0.5f, 2.0f}},
  };
  GameObject* canvas = Canvas("Canvas");
  for (const Case& c : cases) {
    GameObject* parent = Ui(std::string(c.name) + " parent", canvas, {30, 50}, {600, 800});
    parent->transform().set_local_scale({c.parent_scale.x, c.parent_scale.y, 1});
    GameObject* object = Ui(c.name, parent, c.position, c.size);
    auto* rect = object->rect_transform();
    rect->anchor_min = c.anchor_min;
    rect->anchor_max = c.anchor_max;
    rect->pivot = c.pivot;
    object->AddComponent<engine::Image>();

    const std::vector<DrawCommand> quads = OfKind(Collect(), DrawKind::kQuad);
    ASSERT_FALSE(quads.empty()) << c.name;
    // The parents have no graphic and earlier cases are hidden, so the last quad belongs to this
    // case.
    const DrawCommand& drawn = quads.back();
    // The expected rect comes from the layout functions and not from fixed numbers, so drawing and
    // hit testing cannot drift apart unnoticed.
    const engine::Rect expected = engine::CanvasRect(*rect);
    const auto& root = *canvas->GetComponent<engine::Canvas>();
    const Vec2 lower_left = engine::CanvasToScreen(root, {expected.x, expected.y}, 450, 1100);
    const Vec2 upper_right = engine::CanvasToScreen(
        root, {expected.x + expected.width, expected.y + expected.height}, 450, 1100);
    EXPECT_NEAR(drawn.target.x, lower_left.x, 0.05f) << c.name;
    // CanvasToScreen counts y from the bottom and the draw target from the top, so the rect's
    // upper edge, taken from 1100, gives the target's y.
    EXPECT_NEAR(drawn.target.y, 1100.0f - upper_right.y, 0.05f) << c.name;
    EXPECT_NEAR(drawn.target.width, upper_right.x - lower_left.x, 0.05f) << c.name;
    EXPECT_NEAR(drawn.target.height, upper_right.y - lower_left.y, 0.05f) << c.name;
    // Hidden again so that the next case's quad is the only one drawn.
    object->SetActive(false);
  }
}

// Sorting orders are compared among canvases only: the sprite at 100 is still drawn before the
// canvas at -1. "Front" is created first but has the higher order, so it comes last.
TEST_F(DrawListTest, CanvasesComeAfterTheWorldInSortingOrder) {
  Sprite("card", 100);
  Ui("front", Canvas("Front", 2), {0, 0}, {10, 10})
      ->AddComponent<engine::Image>()
      ->set_color({1, 0, 0, 1});
  Ui("back", Canvas("Back", -1), {0, 0}, {10, 10})
      ->AddComponent<engine::Image>()
      ->set_color({0, 0, 1, 1});

  std::vector<DrawKind> kinds;
  std::vector<uint8_t> reds;
  // The loop binds to a member of the returned list, which keeps the whole temporary alive until
  // the loop ends. Clips are skipped because only the order of the visible things matters here.
  for (const DrawCommand& command : Collect().commands) {
    if (command.kind != DrawKind::kClip) {
      kinds.push_back(command.kind);
    }
    if (command.kind == DrawKind::kQuad) {
      // Red tells the canvases apart: the blue image at the back gives 0 and the red one in front
      // 255.
      reds.push_back(command.color.r);
    }
  }
  EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::kSprite, DrawKind::kQuad, DrawKind::kQuad}));
  EXPECT_EQ(reds, (std::vector<uint8_t>{0, 255}));
}

TEST_F(DrawListTest, ButtonsTintTheirGraphicPressedAndDisabled) {
  GameObject* object = Ui("Deal", Canvas("Canvas"), {0, 0}, {200, 100});
  // A white image lets the drawn colour be compared directly with the button's tint.
  object->AddComponent<engine::Image>()->set_color({1.0f, 1.0f, 1.0f, 1.0f});
  auto* button = object->AddComponent<engine::Button>();
  GameObject* caption = Ui("Caption", object, {0, 0}, {200, 100});
  caption->AddComponent<engine::Label>()->set_text("Deal");

  // The steps build on each other and must run in this order; each act starts from the state the
  // step before it left.
  struct Step {
    const char* state;
    std::function<void()> act;
    engine::Color tint;
  };
  const Step steps[] = {
      {"normal", [] {}, button->normal_color},
      {"pressed", [&] { button->Press(); }, button->pressed_color},
      {"disabled",
       [&] {
         // The press is ended before the button is disabled, so the last step does not start from
         // a pressed button.
         button->Release(false);
         button->set_interactable(false);
       },
       button->disabled_color},
  };
  for (const Step& step : steps) {
    step.act();
    const DrawList list = Collect();
    const std::vector<DrawCommand> quads = OfKind(list, DrawKind::kQuad);
    const std::vector<DrawCommand> texts = OfKind(list, DrawKind::kText);
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(quads[0].color, engine::ToDrawColor(step.tint)) << step.state;
    // The tint stays on the button's own graphic: the caption below it is drawn white in every
    // state.
    EXPECT_EQ(texts[0].color, engine::ToDrawColor(engine::Color::White())) << step.state;
  }
}

TEST_F(DrawListTest, FramesCompareEqualUntilSomethingVisibleChanges) {
  GameObject* canvas = Canvas("Canvas");
  auto* label = Ui("Balance", canvas, {0, 1000}, {400, 100})->AddComponent<engine::Label>();
  label->set_text("1,000");
  engine::SpriteRenderer* card = Sprite("card", 0);
  const DrawList before = Collect();

  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  };
  const Change changes[] = {
      {"text", [&] { label->set_text("2,000"); }, [] {}},
      {"position",
       [&] {
         card->transform().set_position({0.5f, 0, 0});
       },
       [&] {
         card->transform().set_position({0, 0, 0});
       }},
      {"alpha", [&] { label->set_alpha(0.5f); }, [&] { label->set_alpha(1.0f); }},
      {"turn",
       [&] {
         card->transform().set_local_euler_angles({0, 60, 0});
       },
       [&] {
         card->transform().set_local_euler_angles({0, 0, 0});
       }},
      {"hidden", [&] { label->game_object().SetActive(false); },
       [&] { label->game_object().SetActive(true); }},
  };
  DrawList reference = before;
  EXPECT_TRUE(Collect().SameLook(reference)) << "nothing changed";
  for (const Change& change : changes) {
    change.make();
    EXPECT_FALSE(Collect().SameLook(reference)) << change.what;
    change.undo();
    // The reference is collected anew after each undo, because the text change is not undone: the
    // label stays at "2,000", and the later changes must be compared with that frame rather than
    // with the first one.
    reference = Collect();
  }
  // A text set to what it already says is no change.
  label->set_text(label->text());
  EXPECT_TRUE(Collect().SameLook(reference));
}

TEST_F(DrawListTest, AScrollViewClipsItsContentToItsViewport) {
  GameObject* canvas = Canvas("Canvas");
  GameObject* view = Ui("List", canvas, {0, 0}, {400, 300});
  GameObject* content = Ui("Content", view, {0, 0}, {400, 1200});
  Ui("Row", content, {0, 0}, {400, 100})->AddComponent<engine::Image>();
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->content = content;

  const DrawList list = Collect();
  const engine::Rect viewport = scroll->ViewportRect();
  // At 450/1080 pixels a unit, a height of 300 units comes to 125 pixels.
  const engine::CanvasMapping mapping({0, 0}, 450.0f / 1080.0f, kArea);
  const engine::WindowRect expected = mapping.ToWindow(viewport);
  // The row is drawn between a clip to the viewport and the clip back to the area.
  const DrawCommand* clip = nullptr;
  // Guards against passing without a check: if no quad were drawn, the expectations inside the
  // loop would never run.
  bool row_clipped = false;
  // clip follows the latest clip command, so at a quad it is the one in force, and after the loop
  // it is the last of the frame, which must cover the full height again. It points into list,
  // which therefore has to stay a named local.
  for (const DrawCommand& command : list.commands) {
    if (command.kind == DrawKind::kClip) {
      clip = &command;
    } else if (command.kind == DrawKind::kQuad) {
      // A quad with no clip before it ends the test here, before the pointer is used.
      ASSERT_NE(clip, nullptr);
      EXPECT_NEAR(clip->target.y, expected.y, 0.05f);
      EXPECT_NEAR(clip->target.height, expected.height, 0.05f);
      row_clipped = true;
    }
  }
  EXPECT_TRUE(row_clipped);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->target.height, 1100.0f, 0.05f) << "the clip is lifted after the view";
}

// The font size follows from the canvas scale alone: 64 x 450/1080 = 26.67, rounded to 27, and 800
// units wrap at 333.3, rounded to 333. The object's own scale of 0.5 is handed on in text_scale
// and leaves both numbers as they are, so scaling a label does not change where its lines break.
TEST_F(DrawListTest, LabelsRenderAtTheirPixelSizeAndScaleAfterwards) {
  GameObject* canvas = Canvas("Canvas");
  GameObject* object = Ui("Result", canvas, {0, 0}, {800, 160});
  auto* label = object->AddComponent<engine::Label>();
  label->set_text("DEALER WINS");
  label->set_font_size(64.0f);
  object->transform().set_local_scale({0.5f, 0.5f, 1.0f});

  const std::vector<DrawCommand> texts = OfKind(Collect(), DrawKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font_pixels, 27);   // 64 canvas units at 450/1080
  EXPECT_EQ(texts[0].wrap_pixels, 333);  // 800 units, before the object's own scale
  EXPECT_FLOAT_EQ(texts[0].text_scale.x, 0.5f);
  EXPECT_FLOAT_EQ(texts[0].text_scale.y, 0.5f);
}

}  // namespace
}  // namespace render_test
