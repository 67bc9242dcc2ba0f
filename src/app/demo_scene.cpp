/*
 * Builds a demo scene in code and animates it from one behaviour. Build lays out the world sprites
 * and the canvas, then gives DemoDealer the objects it drives: the sliding card, the turning card,
 * the counter and the burst. A click on the DEAL button reaches Deal, which updates the counter,
 * starts the burst and records two times. Update reads those times on later frames and works out
 * both card animations from them, so the two methods share no other animation state.
 */
#include "app/demo_scene.hpp"

#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Deals a card across the table on each click and turns the middle card over and back.
class DemoDealer : public engine::Behaviour {
 public:
  // Build fills these four in after adding the component; the methods test each one before use, so
  // an unset one just drops its effect.
  engine::Ref<GameObject> moving;
  engine::Ref<GameObject> turning;
  engine::Ref<engine::Label> counter;
  engine::Ref<engine::ParticleSystem> burst;

  // A click during a slide overwrites the start time, so the card begins again from the top and
  // the turn is extended to 1.5 s from now.
  void Deal() {
    deal_started_ = engine().time().time();
    turn_until_ = deal_started_ + 1.5f;
    ++deals_;
    if (counter) {
      counter->set_text("Deals: <b>" + std::to_string(deals_) + "</b>");
    }
    if (burst) {
      burst->Play();
    }
  }

  void Update() override {
    const float now = engine().time().time();
    // A negative deal_started_ means that no slide is running.
    if (moving && deal_started_ >= 0.0f) {
      // The slide lasts 0.6 s; the cap at 1 stops a late frame from carrying the card past its
      // target.
      const float t = std::min((now - deal_started_) / 0.6f, 1.0f);
      // Quadratic ease-out, fast at first and slow at the end: t = 0.5 gives 0.75, which puts the
      // card at (1.2, 0.05).
      const float eased = 1.0f - (1.0f - t) * (1.0f - t);
      moving->transform().set_position(Vec3::Lerp({0.0f, 3.2f, 0.0f}, {1.6f, -1.0f, 0.0f}, eased));
      // Tested after the position is set, so the last step lands exactly on the end point before
      // the slide is switched off.
      if (t >= 1.0f) {
        deal_started_ = -1.0f;
      }
    }
    if (turning) {
      // At 240 degrees a second, the 1.5 s set by Deal hold one full turn. Outside that time the
      // angle is 0, so the card comes to rest facing as it was built.
      const float angle = now < turn_until_ ? std::fmod(now * 240.0f, 360.0f) : 0.0f;
      turning->transform().set_local_euler_angles({0.0f, angle, 0.0f});
    }
  }

 private:
  float turn_until_ = 0.0f;
  float deal_started_ = -1.0f;
  int deals_ = 0;
};

// Both anchors get the same point, so position and size are plain offsets and extents in canvas
// units, not margins to a stretched parent.
GameObject* UiObject(engine::Engine& engine, const std::string& name, GameObject* parent,
                     Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* object = engine.CreateUIObject(name, parent);
  auto* rect = object->rect_transform();
  rect->anchor_min = rect->anchor_max = anchor;
  rect->anchored_position = position;
  rect->size_delta = size;
  return object;
}

// Returns the label so that a caller can go on to set what differs, such as the alignment or the
// raycast target.
engine::Label* AddLabel(GameObject* object, const std::string& text, float size, Color color) {
  auto* label = object->AddComponent<engine::Label>();
  label->set_text(text);
  label->set_font_size(size);
  label->set_color(color);
  return label;
}

void Build(engine::Engine& engine) {
  auto& resources = engine.resources();
  engine.screen().set_camera_orthographic_size(5.0f);

  GameObject* cards = engine.CreateObject("Cards");
  // Makes a sprite of card size under "Cards" and returns its object. A higher order draws in
  // front: the dealt card has 10, so it passes over the others at 0 to 3.
  auto card = [&](const std::string& name, const std::string& sprite, Vec3 position, int order,
                  float angle) {
    GameObject* object = engine.CreateObject(name, cards);
    object->transform().set_position(position);
    object->transform().set_local_euler_angles({0.0f, 0.0f, angle});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(resources.LoadSprite(sprite));
    renderer->set_size({0.9f, 1.4f});
    renderer->set_sorting_order(order);
    return object;
  };
  card("Card1", "rH-1", {-0.9f, -1.0f, 0.0f}, 1, 0.0f);
  card("Card2", "bS-K", {-0.4f, -0.9f, 0.0f}, 2, -8.0f);
  GameObject* turning = card("Card3", "backR", {0.4f, 1.2f, 0.0f}, 3, 0.0f);
  // Starts at the point where the slide in DemoDealer::Update begins, so the first deal does not
  // make the card jump.
  GameObject* moving = card("Moving", "rD-10", {0.0f, 3.2f, 0.0f}, 10, 0.0f);
  // The helper gives every sprite the card size of 0.9 by 1.4, so the chip is made square
  // afterwards.
  card("Chip", "chip_vegas_1k", {-1.5f, -2.6f, 0.0f}, 0, 0.0f)
      ->GetComponent<engine::SpriteRenderer>()
      ->set_size({0.6f, 0.6f});

  GameObject* canvas_object = engine.CreateUIObject("Canvas", nullptr);
  canvas_object->AddComponent<engine::Canvas>();
  // The felt is a world sprite filling the camera's view, behind the cards.
  GameObject* background = engine.CreateObject("Background");
  auto* felt = background->AddComponent<engine::SpriteRenderer>();
  felt->set_sprite(resources.LoadSprite("bg_table_vegas"));
  // Twice the orthographic size of 5 gives the height of 10; the width is 10 * 9 / 22, about 4.09,
  // for a 9:22 portrait view such as 450x1100.
  felt->set_size({10.0f * 9.0f / 22.0f, 10.0f});
  felt->set_sorting_order(-100);

  GameObject* top = UiObject(engine, "TopBar", canvas_object, {0.5f, 1.0f}, {0, -90}, {1080, 180});
  top->AddComponent<engine::Image>()->set_color({0.05f, 0.05f, 0.05f, 0.6f});
  AddLabel(UiObject(engine, "Balance", top, {0.5f, 0.5f}, {0, 0}, {1000, 120}),
           "<color=#ffd700>$</color> <b>12,345,678</b>", 64, Color::White());
  AddLabel(UiObject(engine, "Korean", canvas_object, {0.5f, 0.5f}, {0, 700}, {1000, 200}),
           "블랙잭에 오신 것을 환영합니다! <size=90>21</size>", 56, {1.0f, 0.95f, 0.8f, 1.0f});
  // Kept for the dealer, which rewrites the text in this same form on each deal.
  engine::Label* counter =
      AddLabel(UiObject(engine, "Counter", canvas_object, {0.5f, 0.5f}, {0, 520}, {900, 100}),
               "Deals: <b>0</b>", 48, Color::White());
  AddLabel(UiObject(engine, "Wrapped", canvas_object, {0.0f, 0.5f}, {300, -300}, {520, 300}),
           "A long line of left aligned text that wraps inside its rect.", 40, Color::White())
      ->set_alignment(engine::TextAlignment::kLeft);

  auto button = [&](const std::string& name, const std::string& sprite, Vec2 position,
                    const std::string& text) {
    GameObject* object = UiObject(engine, name, canvas_object, {0.5f, 0.0f}, position, {300, 130});
    object->AddComponent<engine::Image>()->set_sprite(resources.LoadSprite(sprite));
    auto* button = object->AddComponent<engine::Button>();
    GameObject* caption = UiObject(engine, "Text", object, {0.5f, 0.5f}, {0, 0}, {300, 130});
    // The caption covers the whole button, so it is taken out of raycasts to let the click reach
    // the button beneath.
    AddLabel(caption, text, 48, Color::White())->set_raycast_target(false);
    return button;
  };
  engine::Button* deal = button("Deal", "btn_green", {-340, 200}, "DEAL");
  button("Hit", "btn_gold", {0, 200}, "HIT");
  // Shown in its disabled state.
  button("Stand", "btn_red", {340, 200}, "STAND")->set_interactable(false);

  GameObject* burst_object =
      UiObject(engine, "Burst", canvas_object, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* burst = burst_object->AddComponent<engine::ParticleSystem>();
  burst->start_color = {1.0f, 0.85f, 0.2f, 1.0f};
  burst->duration = 1.2f;
  burst->burst_count = 40;

  GameObject* systems = engine.CreateObject("Dealer");
  auto* dealer = systems->AddComponent<DemoDealer>();
  dealer->moving = moving;
  dealer->turning = turning;
  dealer->counter = counter;
  dealer->burst = burst;
  // The listener holds a Ref and tests it at each click, rather than relying on a raw pointer to a
  // component that may be gone by then.
  engine::Ref<DemoDealer> dealer_ref(dealer);
  deal->AddListener([dealer_ref] {
    if (dealer_ref) {
      dealer_ref->Deal();
    }
  });
}

}  // namespace

// Passes Build itself as a callback; it is not called here.
void RegisterRendererDemo(engine::Engine& engine) {
  engine.RegisterScene(kRendererDemoScene, 99, Build);
}

}  // namespace velmora
