/*
 * Creates scene objects through the engine and sets their place, size and look in one call each.
 * The UI builders stack: Ui makes a bare rectangle, Panel adds an Image to it, Picture and Button
 * start from Panel, and ArtButton starts from Button and then swaps in a sprite. Sprite leaves
 * that chain and places a plain object by its transform. The kit keeps no state but the engine
 * reference, so callers use the returned pointer to wire the object further.
 */
#include "scenes/kit/SceneKit.hpp"

#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"

namespace velmora::kit {

// The Has check leaves an existing registration alone, so a builder can call this before
// LoadSprite without tracking which names are already known.
void EnsureSprite(engine::Resources& resources, std::string_view name) {
  if (!resources.Has(engine::ResourceKind::kSprite, name))
    resources.Register(engine::ResourceKind::kSprite, std::string(name));
}

GameObject* SceneKit::Canvas(std::string name) {
  GameObject* canvas = engine_.CreateUIObject(std::move(name), nullptr);
  canvas->AddComponent<engine::Canvas>();
  canvas->rect_transform()->size_delta = {kCanvasWidth, kCanvasHeight};
  // The scale is 2 x 5 / 2640, about 0.0038, so the canvas's 2640 units of height span 10 world
  // units. A scene with another camera height must set its own scale after this call.
  canvas->transform().set_local_scale({kCanvasScale, kCanvasScale, 1.0f});
  return canvas;
}

GameObject* SceneKit::Ui(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* object = engine_.CreateUIObject(std::move(name), parent);
  engine::RectTransform* rect = object->rect_transform();
  rect->anchored_position = position;
  rect->size_delta = size;
  return object;
}

GameObject* SceneKit::Panel(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                            Color color) {
  GameObject* object = Ui(std::move(name), parent, position, size);
  object->AddComponent<engine::Image>()->set_color(color);
  return object;
}

GameObject* SceneKit::Picture(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                              std::string_view sprite, Color color) {
  GameObject* object = Panel(std::move(name), parent, position, size, color);
  EnsureSprite(engine_.resources(), sprite);
  // Panel has already added the Image, and the name was registered one line earlier, so both
  // lookups have something to find.
  object->GetComponent<engine::Image>()->set_sprite(engine_.resources().LoadSprite(sprite));
  return object;
}

engine::Label* SceneKit::Text(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                              std::string text, float font_size, Color color) {
  GameObject* object = Ui(std::move(name), parent, position, size);
  auto* label = object->AddComponent<engine::Label>();
  label->set_text(std::move(text));
  label->set_font_size(font_size);
  label->set_color(color);
  // Text takes no clicks, so a caption lying over a button leaves the press to the button.
  label->set_raycast_target(false);
  return label;
}

GameObject* SceneKit::Button(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                             std::string caption, std::function<void()> action, Color color) {
  GameObject* object = Panel(std::move(name), parent, position, size, color);
  auto* button = object->AddComponent<engine::Button>();
  // An empty function adds no listener; the caller can still attach one to the returned object
  // later.
  if (action)
    button->AddListener(std::move(action));
  if (!caption.empty()) {
    // The name is read back from the object because `name` was moved from above. The caption gets
    // the button's full size, so it covers the whole face.
    Text(object->name() + "Caption", object, {0, 0}, size, std::move(caption), 40.0f,
         Color::Black());
  }
  return object;
}

GameObject* SceneKit::ArtButton(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                                std::string caption, std::function<void()> action,
                                std::string_view face, Color caption_color) {
  GameObject* object = Button(std::move(name), parent, position, size, std::move(caption),
                              std::move(action), Color::White());
  EnsureSprite(engine_.resources(), face);
  object->GetComponent<engine::Image>()->set_sprite(engine_.resources().LoadSprite(face));
  // An empty caption made no label in Button, so the result can be null here.
  if (auto* label = object->GetComponentInChildren<engine::Label>(true)) {
    label->set_color(caption_color);
    label->set_bold(true);
  }
  return object;
}

engine::SpriteRenderer* SceneKit::Sprite(std::string name, GameObject* parent, Vec3 local_position,
                                         Vec3 scale, int sorting_order) {
  // This is not a UI object, so position and scale go through the transform in the parent's units.
  // Directly under a canvas from Canvas, a scale of 110 comes to 110 x 10 / 2640, about 0.42 in
  // the world.
  GameObject* object = engine_.CreateObject(std::move(name), parent);
  object->transform().set_local_position(local_position);
  object->transform().set_local_scale(scale);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->set_sorting_order(sorting_order);
  return renderer;
}

GameObject* SceneKit::Particles(std::string name, GameObject* parent, Vec2 position, Color color) {
  GameObject* object = Ui(std::move(name), parent, position, {10, 10});
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->start_color = color;
  return object;
}

}  // namespace velmora::kit
