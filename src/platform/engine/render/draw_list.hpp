// What one frame shows, as a flat list of draw commands in window pixels: the world's sprites
// sorted by sorting order, then every canvas in its sorting order and hierarchy order. Two lists
// compare equal exactly when the frames would look the same, which is how the front end knows it
// may skip drawing. Collecting reads the scene and touches no pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/render/letterbox.hpp"

namespace engine {

class Behaviour;
class Button;
class Canvas;
class Engine;
class GameObject;
class Label;
class ParticleSystem;
class Sprite;

enum class DrawKind : uint8_t {
  kClip,    // later commands are clipped to `target` (empty: no clipping)
  kQuad,    // a plain colour rectangle
  kSprite,  // a sprite's image stretched over `target`
  kText,    // a label's text laid out inside `target`
  kDot,     // a round particle filling `target`
};

struct DrawColor {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  friend bool operator==(DrawColor, DrawColor) = default;
};

DrawColor ToDrawColor(Color color);

struct DrawCommand {
  DrawKind kind = DrawKind::kQuad;
  WindowRect target;
  DrawColor color;
  // Rotation in degrees, clockwise on screen, about `pivot` (window pixels from target's corner).
  float angle = 0.0f;
  Vec2 pivot;
  bool flip_x = false;
  bool flip_y = false;
  // Sprites: the image and the shown part of it from the left (filled images).
  const Sprite* sprite = nullptr;
  float fill = 1.0f;
  // Texts: the label (valid only until the scene next changes) and what its texture depends on.
  const Label* label = nullptr;
  uint64_t text_id = 0;
  uint64_t text_revision = 0;
  int font_pixels = 0;  // the label's font size in window pixels
  int wrap_pixels = 0;  // the width lines wrap at, in window pixels before the label's scale
  Vec2 text_scale{1.0f, 1.0f};  // the label's own scale, applied to the rendered text
  uint8_t alignment = 0;
  bool bold = false;

  bool SameLook(const DrawCommand& other) const;
};

struct DrawList {
  PixelRect area;
  std::vector<DrawCommand> commands;

  bool SameLook(const DrawList& other) const;
};

// Where an object shows in the window: the centre of its rect on its canvas, or of its world
// position under the camera (null for objects not in the scene's tree).
std::optional<Vec2> WindowCentreOf(Engine& engine, const GameObject& object, PixelRect area);

// Reads the scene into a draw list. Keeps a small cache of which behaviour types draw
// something, so a frame where nothing changed costs little more than a walk over the tree.
class DrawListCollector {
 public:
  // The size in pixels of a sprite's image, for images that keep their aspect (null: unknown).
  using SpriteSizeFunction = std::function<std::optional<Vec2>(const Sprite&)>;
  void set_sprite_size_function(SpriteSizeFunction function) { sprite_size_ = std::move(function); }

  void Collect(Engine& engine, PixelRect area, DrawList& out);

 private:
  enum class Role : uint8_t {
    kNone,
    kSpriteRenderer,
    kImage,
    kLabel,
    kButton,
    kCanvas,
    kParticles,
    kScrollView,
  };

  struct WorldSprite {
    int sorting_order;
    int sequence;
    const Behaviour* renderer;
  };
  struct CanvasRoot {
    int sorting_order;
    int sequence;
    size_t begin;  // its commands in canvas_commands_
    size_t end;
  };
  using Commands = std::vector<DrawCommand>;

  Role RoleOf(const Behaviour& behaviour);
  // One walk over the tree finds the world's sprites and draws each canvas where it is met.
  void Walk(const GameObject& object);
  // Queues a sprite renderer for the camera's pass, in the tree's order within its sorting order.
  void QueueWorldSprite(const Behaviour& behaviour);
  void EmitWorldSprite(const WorldSprite& sprite, const WorldMapping& mapping, Commands& out);
  void EmitParticles(const ParticleSystem& particles, Vec2 origin, Commands& out) const;
  void EmitCanvas(const GameObject& object, const Canvas& canvas);
  // `pivot` and `scale`: the object's pivot and scale in canvas space.
  void EmitCanvasObject(const GameObject& object, Vec2 pivot, Vec2 scale,
                        const CanvasMapping& mapping, Commands& out);
  void EmitGraphics(const GameObject& object, const Rect& own, Vec2 pivot, Vec2 scale,
                    const CanvasMapping& mapping, const Button* button, Commands& out);
  void EmitClip(const WindowRect& clip, Commands& out);

  std::vector<std::pair<const std::type_info*, Role>> roles_;
  std::vector<WorldSprite> world_sprites_;
  std::vector<const ParticleSystem*> world_particles_;
  std::vector<CanvasRoot> canvases_;
  Commands canvas_commands_;
  int sequence_ = 0;
  PixelRect area_;
  WindowRect clip_;
  SpriteSizeFunction sprite_size_;
};

}  // namespace engine
