// The scene kit: what every scene builder uses to lay out its objects. Positions and sizes are
// in canvas units (anchored to the parent's centre); colours come from one casino palette.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Portrait phone screen: the world camera shows 10 units of height; canvases use a reference
// size of 1080 x 2640 and are scaled so that their units agree with the world's.
inline constexpr float kCameraHalfHeight = 5.0f;
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 2640.0f;
inline constexpr float kCanvasScale = 2.0f * kCameraHalfHeight / kCanvasHeight;

inline const Color kFelt{0.05f, 0.30f, 0.16f, 0.85f};
inline const Color kGold{0.86f, 0.69f, 0.25f, 1.0f};
inline const Color kDark{0.08f, 0.08f, 0.08f, 0.80f};
inline const Color kCream{1.0f, 0.96f, 0.85f, 1.0f};

// Makes `name` a known sprite: art files already register theirs; headless runs get a handle
// without pixels.
void EnsureSprite(engine::Resources& resources, std::string_view name);

class SceneKit {
 public:
  explicit SceneKit(engine::Engine& engine) : engine_(engine) {}

  engine::Engine& engine() const { return engine_; }

  // A root canvas of the reference size, scaled to the world camera.
  GameObject* Canvas(std::string name);
  GameObject* Ui(std::string name, GameObject* parent, Vec2 position, Vec2 size);
  GameObject* Panel(std::string name, GameObject* parent, Vec2 position, Vec2 size, Color color);
  // A panel showing the sprite of that name, tinted by `color`.
  GameObject* Picture(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                      std::string_view sprite, Color color = Color::White());
  engine::Label* Text(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                      std::string text, float font_size = 48.0f, Color color = kCream);
  // A button with an optional caption "<name>Caption" in black.
  GameObject* Button(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                     std::string caption, std::function<void()> action, Color color = kGold);
  // A button drawn with the art face of that name ("btn_gold", ...) and a bold caption.
  GameObject* ArtButton(std::string name, GameObject* parent, Vec2 position, Vec2 size,
                        std::string caption, std::function<void()> action, std::string_view face,
                        Color caption_color = kCream);
  // A world sprite under a UI parent, sized in canvas units by its scale.
  engine::SpriteRenderer* Sprite(std::string name, GameObject* parent, Vec3 local_position,
                                 Vec3 scale, int sorting_order);
  GameObject* Particles(std::string name, GameObject* parent, Vec2 position, Color color);

 private:
  engine::Engine& engine_;
};

inline GameObject* Of(const engine::Behaviour* component) {
  return &component->game_object();
}

// A listener that calls `operation` on `target` while it lives; a dead target is a no-op.
template <class T, class... Args>
std::function<void()> On(T* target, void (T::*operation)(Args...),
                         std::decay_t<Args>... arguments) {
  engine::Ref<T> handle(target);
  return [handle, operation, arguments...] {
    if (T* live = handle.get())
      (live->*operation)(arguments...);
  };
}

}  // namespace velmora::kit
