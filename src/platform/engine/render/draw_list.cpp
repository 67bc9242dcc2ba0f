/*
 * Turns the scene tree into one ordered list of draw commands in window pixels, and tells whether
 * two such lists look alike. A walk from the roots queues world sprites and particle systems for
 * later, but writes each canvas's commands at once into a side buffer, because the canvases' order
 * is known only when the walk ends. The list is then put together: the world clip, sorted sprites,
 * particles, then the canvases' slices. The collector's queues, sequence counter and current clip
 * are members shared by the whole pass, so Collect resets the queues and the counter and sets the
 * area before walking.
 */
#include "platform/engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/frame_changes.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/layout.hpp"
#include "platform/engine/ui/scroll_view.hpp"

namespace engine {
namespace {

// Clamping comes before the conversion, so a tint above 1 gives 255 instead of wrapping around;
// 0.5 becomes 127.5 and rounds up to 128.
uint8_t ToByte(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Differences below a hundredth count as equal, so float noise in a position does not force a
// redraw. Angles are compared as plain numbers: 0 and 360 degrees count as different.
bool Same(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

bool Same(const WindowRect& a, const WindowRect& b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}

// A well-mixed hash of a particle's index, so each dot keeps its own path from frame to frame.
uint64_t Mix(uint64_t value) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on; neighbouring inputs come
  // out with unrelated bits.
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// Reads 16 bits of the hash as a fraction from 0 to 1, both ends included. Shifts of 0, 16, 32 and
// 48 read separate bits, so one hash yields four unrelated values.
float Unit(uint64_t hash, int shift) {
  return float((hash >> shift) & 0xFFFF) / 65535.0f;
}

// How much a rotation about x or y (a card turning over) narrows what is drawn.
float Foreshorten(float degrees) {
  // 0 degrees gives 1, 60 gives 0.5 and 90 practically 0. The absolute value makes a sprite turned
  // by 180 degrees show at full width again, unmirrored.
  return std::fabs(std::cos(degrees * std::numbers::pi_v<float> / 180.0f));
}

// A rect is measured from its pivot, so its centre is the origin only when the pivot is in the
// middle: an 800 by 600 canvas with its pivot in the lower left corner has its centre at (400,
// 300).
CanvasMapping MappingFor(const Canvas& canvas, PixelRect area) {
  Vec2 centre;
  if (canvas.game_object().transform().is_rect()) {
    const Rect rect = static_cast<const RectTransform&>(canvas.game_object().transform()).rect();
    centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  }
  return CanvasMapping(centre, canvas.PixelsPerUnit(area.width, area.height), area);
}

}  // namespace

// Objects under a canvas go through the canvas's screen mapping, all others through the camera's.
// For a rect object the middle of the rect is used, which differs from its pivot when the pivot is
// off centre.
std::optional<Vec2> WindowCentreOf(Engine& engine, const GameObject& object, PixelRect area) {
  if (const Canvas* canvas = RootCanvas(object)) {
    // The same way back as the event system takes touches: through the canvas's screen mapping.
    Vec2 centre = LocalToCanvas(object.transform(), {0.0f, 0.0f});
    if (object.transform().is_rect()) {
      const Rect rect = CanvasRect(static_cast<const RectTransform&>(object.transform()));
      centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    const Vec2 screen = CanvasToScreen(*canvas, centre, area.width, area.height);
    // Screen y grows upwards and window y downwards. In an area at y 20 with height 600, a screen
    // y of 150 becomes 620 - 150 = 470.
    return Vec2{float(area.x) + screen.x, float(area.y + area.height) - screen.y};
  }
  const Screen& screen = engine.screen();
  const Vec3 position = object.transform().position();
  return WorldMapping(screen.camera_viewport(), screen.camera_orthographic_size(), area)
      .ToWindow({position.x, position.y});
}

DrawColor ToDrawColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// The label pointer is left out: the text's id and revision stand for its content, so the label
// need not exist any more. Text scales are multiplied by 100 to tighten the tolerance: 1.0 and
// 1.001 become 100 and 100.1 and count as different, since a small factor moves the edge of a long
// text visibly.
bool DrawCommand::SameLook(const DrawCommand& other) const {
  return kind == other.kind && Same(target, other.target) && color == other.color &&
         Same(angle, other.angle) && Same(pivot.x, other.pivot.x) && Same(pivot.y, other.pivot.y) &&
         flip_x == other.flip_x && flip_y == other.flip_y && sprite == other.sprite &&
         Same(fill, other.fill) && text_id == other.text_id &&
         text_revision == other.text_revision && font_pixels == other.font_pixels &&
         wrap_pixels == other.wrap_pixels && alignment == other.alignment && bold == other.bold &&
         Same(text_scale.x * 100.0f, other.text_scale.x * 100.0f) &&
         Same(text_scale.y * 100.0f, other.text_scale.y * 100.0f);
}

// Commands are compared by position in the list, so the same commands in another order count as a
// change, as overlapping ones would cover each other differently.
bool DrawList::SameLook(const DrawList& other) const {
  if (!(area == other.area) || commands.size() != other.commands.size()) {
    return false;
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!commands[i].SameLook(other.commands[i])) {
      return false;
    }
  }
  return true;
}

// The cache is keyed by the address of the type record. Should one type have two records, it just
// takes two entries with the same role.
DrawListCollector::Role DrawListCollector::RoleOf(const Behaviour& behaviour) {
  // A handful of concrete types: a linear search of their type records beats hashing names.
  const std::type_info* type = &typeid(behaviour);
  for (const auto& [known, role] : roles_) {
    if (known == type) {
      return role;
    }
  }
  // Decided once per concrete type, so subclasses of the drawn components draw too.
  Role role = Role::kNone;
  if (dynamic_cast<const SpriteRenderer*>(&behaviour)) {
    role = Role::kSpriteRenderer;
  } else if (dynamic_cast<const Image*>(&behaviour)) {
    role = Role::kImage;
  } else if (dynamic_cast<const Label*>(&behaviour)) {
    role = Role::kLabel;
  } else if (dynamic_cast<const Button*>(&behaviour)) {
    role = Role::kButton;
  } else if (dynamic_cast<const Canvas*>(&behaviour)) {
    role = Role::kCanvas;
  } else if (dynamic_cast<const ParticleSystem*>(&behaviour)) {
    role = Role::kParticles;
  } else if (dynamic_cast<const ScrollView*>(&behaviour)) {
    role = Role::kScrollView;
  }
  // Types that draw nothing are stored as kNone too, so the chain of casts is not repeated for
  // them in later frames.
  roles_.emplace_back(type, role);
  return role;
}

// The scene must not change during the call, since the queues hold bare pointers into it. Clearing
// the vectors keeps their capacity, so later frames of similar size need few allocations.
void DrawListCollector::Collect(Engine& engine, PixelRect area, DrawList& out) {
  out.area = area;
  area_ = area;
  out.commands.clear();
  world_sprites_.clear();
  world_particles_.clear();
  canvases_.clear();
  canvas_commands_.clear();
  sequence_ = 0;
  for (const auto& root : engine.roots()) {
    Walk(*root);
  }

  const Screen& screen = engine.screen();
  const WorldMapping world(screen.camera_viewport(), screen.camera_orthographic_size(), area);
  // This clip has to come before the sprites. It does not reach the canvases, because each canvas
  // slice opens with a clip of its own.
  EmitClip(world.view(), out.commands);
  // Equal sorting orders fall back to the walk's sequence: orders 5, 0, 5 met as 0, 1, 2 are drawn
  // as 1, 0, 2. Canvases draw from the same counter, which leaves gaps but keeps the order.
  std::stable_sort(world_sprites_.begin(), world_sprites_.end(),
                   [](const WorldSprite& a, const WorldSprite& b) {
                     return a.sorting_order != b.sorting_order ? a.sorting_order < b.sorting_order
                                                               : a.sequence < b.sequence;
                   });
  for (const WorldSprite& sprite : world_sprites_) {
    EmitWorldSprite(sprite, world, out.commands);
  }
  // Particle systems have no sorting order here: they lie above all world sprites, in the order
  // the walk met them.
  for (const ParticleSystem* particles : world_particles_) {
    const Vec3 position = particles->transform().position();
    EmitParticles(*particles, world.ToWindow({position.x, position.y}), out.commands);
  }

  // Canvases after the world, in sorting order, then in the order they were met.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const CanvasRoot& a, const CanvasRoot& b) {
                     return a.sorting_order != b.sorting_order ? a.sorting_order < b.sorting_order
                                                               : a.sequence < b.sequence;
                   });
  // The slices are kept as offsets, not iterators, because the side buffer may reallocate while
  // further canvases are added to it.
  for (const CanvasRoot& root : canvases_) {
    out.commands.insert(out.commands.end(), canvas_commands_.begin() + long(root.begin),
                        canvas_commands_.begin() + long(root.end));
  }
}

void DrawListCollector::QueueWorldSprite(const Behaviour& behaviour) {
  const auto& renderer = static_cast<const SpriteRenderer&>(behaviour);
  if (renderer.sprite()) {
    world_sprites_.push_back({renderer.sorting_order(), sequence_++, &behaviour});
  }
}

// An inactive or dying object hides its whole subtree, while a disabled behaviour is merely
// skipped and the children are still visited.
void DrawListCollector::Walk(const GameObject& object) {
  if (!object.active_self() || object.destroy_pending()) {
    return;
  }
  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->enabled()) {
      continue;
    }
    switch (RoleOf(*behaviour)) {
      case Role::kSpriteRenderer:
        QueueWorldSprite(*behaviour);
        break;
      case Role::kCanvas:
        EmitCanvas(object, static_cast<const Canvas&>(*behaviour));
        return;  // the canvas's walk covers everything below it
      case Role::kParticles:
        world_particles_.push_back(static_cast<const ParticleSystem*>(behaviour.get()));
        break;
      default:
        break;
    }
  }
  for (const auto& child : object.children()) {
    Walk(*child);
  }
}

void DrawListCollector::EmitWorldSprite(const WorldSprite& entry, const WorldMapping& mapping,
                                        Commands& out) {
  const auto& renderer = static_cast<const SpriteRenderer&>(*entry.renderer);
  const Transform& transform = renderer.transform();
  const Vec3 position = transform.position();
  const Vec3 scale = transform.lossy_scale();
  const Vec3 euler = transform.local_euler_angles();
  float width = renderer.size().x * scale.x * Foreshorten(euler.y) * mapping.scale();
  float height = renderer.size().y * scale.y * Foreshorten(euler.x) * mapping.scale();
  const Color color = renderer.color();
  if (color.a <= 0.0f) {
    return;
  }
  DrawCommand command;
  command.kind = DrawKind::kSprite;
  command.sprite = renderer.sprite().get();
  command.color = ToDrawColor(color);
  // A mirrored scale and the renderer's own flip cancel each other out, hence the comparison
  // rather than an or. The sign must be read here, before the sizes are made positive.
  command.flip_x = renderer.flip_x() != (width < 0.0f);
  command.flip_y = height < 0.0f;
  width = std::fabs(width);
  height = std::fabs(height);
  // Less than half a pixel either way is not drawn, which also drops a sprite seen edge-on at 90
  // degrees.
  if (width < 0.5f || height < 0.5f) {
    return;
  }
  const Vec2 centre = mapping.ToWindow({position.x, position.y});
  command.target = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
  // Scene rotation is counterclockwise with y up, while commands turn clockwise on screen, so the
  // sign changes.
  command.angle = -euler.z;
  command.pivot = {width * 0.5f, height * 0.5f};
  out.push_back(command);
}

// No particle is stored between frames: each dot is worked out from the playing time, the system's
// instance id and its index. The same inputs therefore give the same dots, and the list can
// compare equal. The origin is in window pixels, so world and canvas systems share this code.
void DrawListCollector::EmitParticles(const ParticleSystem& particles, Vec2 origin,
                                      Commands& out) const {
  const float unit_pixels = float(area_.height);
  if (!particles.is_playing()) {
    return;
  }
  // The lower bound keeps a duration of zero from reaching the fmod and the division below.
  const float duration = std::max(particles.duration, 0.05f);
  float elapsed = particles.playing_time() - particles.start_delay;
  if (elapsed < 0.0f) {
    return;
  }
  // A looping system starts over: with a duration of 2, an elapsed time of 5 becomes 1. One that
  // does not loop draws nothing once its duration has passed.
  if (particles.loop) {
    elapsed = std::fmod(elapsed, duration);
  }
  if (elapsed > duration) {
    return;
  }
  const float progress = elapsed / duration;
  // A burst that spreads about an eighth of the screen's height, slows, falls and fades.
  const float reach = unit_pixels * 0.12f;
  const float gravity = unit_pixels * 0.10f;
  const Color base = particles.start_color;
  // The multiplier sets the seeds of neighbouring instance ids far apart, so adding an index below
  // 500 does not run into the next system's range and repeat its pattern.
  const uint64_t seed = particles.instance_id() * 0x100000001B3ULL;
  for (int i = 0; i < std::clamp(particles.burst_count, 0, 500); ++i) {
    const uint64_t hash = Mix(seed + uint64_t(i));
    const float angle = Unit(hash, 0) * 2.0f * std::numbers::pi_v<float>;
    // Each dot has its own final distance, from 35% to 100% of the reach. The factor progress * (2
    // - progress) starts fast and slows: it is 0.75 at half time and 1 at the end. In an area 1000
    // pixels high the dots finish 42 to 120 pixels out.
    const float distance = reach * (0.35f + 0.65f * Unit(hash, 16)) * progress * (2.0f - progress);
    const float size = unit_pixels * 0.008f * (0.6f + 0.6f * Unit(hash, 32));
    const float shade = 0.85f + 0.3f * Unit(hash, 48);
    Color color{std::min(base.r * shade, 1.0f), std::min(base.g * shade, 1.0f),
                std::min(base.b * shade, 1.0f), base.a * (1.0f - progress)};
    DrawCommand dot;
    dot.kind = DrawKind::kDot;
    dot.color = ToDrawColor(color);
    const float x = origin.x + std::cos(angle) * distance;
    // Window y grows downwards, so the sine is subtracted to send a dot up, and the fall, which
    // grows with the square of progress, is added.
    const float y = origin.y - std::sin(angle) * distance + gravity * progress * progress;
    dot.target = {x - size * 0.5f, y - size * 0.5f, size, size};
    out.push_back(dot);
  }
}

void DrawListCollector::EmitClip(const WindowRect& clip, Commands& out) {
  // The clip is remembered as asked for, even when empty, and not as the substitute written below.
  // Nested scroll views intersect with this value, and it is what gets restored after their
  // children.
  clip_ = clip;
  DrawCommand command;
  command.kind = DrawKind::kClip;
  command.target = clip;
  // An empty clip would mean "no clipping": a clip to nothing is kept one pixel off the area.
  if (command.target.width <= 0.0f || command.target.height <= 0.0f) {
    command.target = {-2.0f, -2.0f, 1.0f, 1.0f};
  }
  out.push_back(command);
}

void DrawListCollector::EmitCanvas(const GameObject& object, const Canvas& canvas) {
  // The slice begins before the clip command, so the full-area clip travels with the canvas
  // wherever sorting puts it and cancels whatever clip came before.
  CanvasRoot root{canvas.sorting_order, sequence_++, canvas_commands_.size(), 0};
  EmitClip({float(area_.x), float(area_.y), float(area_.width), float(area_.height)},
           canvas_commands_);
  // The canvas object starts at pivot (0, 0) and scale 1: canvas space is measured from its own
  // pivot, and its own position and scale play no part.
  EmitCanvasObject(object, {0.0f, 0.0f}, {1.0f, 1.0f}, MappingFor(canvas, area_), canvas_commands_);
  root.end = canvas_commands_.size();
  canvases_.push_back(root);
}

// Draws an object's own graphics first and then its children over them, in hierarchy order. Pivot
// and scale are accumulated on the way down; each graphic takes its rotation from its own object.
void DrawListCollector::EmitCanvasObject(const GameObject& object, Vec2 pivot, Vec2 scale,
                                         const CanvasMapping& mapping, Commands& out) {
  if (!object.active_self() || object.destroy_pending()) {
    return;
  }
  const Transform& transform = object.transform();
  const bool is_rect = transform.is_rect();

  // What the object's components do here: one look at each.
  const Button* button = nullptr;
  const ScrollView* scroll = nullptr;
  bool draws = false;
  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->enabled()) {
      continue;
    }
    switch (RoleOf(*behaviour)) {
      case Role::kButton:
        if (button == nullptr) {
          button = static_cast<const Button*>(behaviour.get());
        }
        break;
      case Role::kScrollView:
        scroll = static_cast<const ScrollView*>(behaviour.get());
        break;
      case Role::kSpriteRenderer:
        // World sprites under a canvas (the table's felt, its bet spots) are the camera's.
        QueueWorldSprite(*behaviour);
        break;
      case Role::kParticles:
        // On a rect object the particles belong to the canvas and are drawn among its graphics; on
        // a plain transform they join the camera's pass, beneath all canvases.
        if (is_rect) {
          draws = true;
        } else {
          world_particles_.push_back(static_cast<const ParticleSystem*>(behaviour.get()));
        }
        break;
      case Role::kImage:
      case Role::kLabel:
        draws = true;
        break;
      // A canvas nested in another one ends up here: its objects are drawn as part of the outer
      // canvas, with the outer mapping and in hierarchy order.
      default:
        break;
    }
  }

  Rect own{0, 0, 0, 0};
  if (is_rect) {
    own = static_cast<const RectTransform&>(transform).rect();
  }
  if (draws) {
    EmitGraphics(object, own, pivot, scale, mapping, button, out);
  }

  // Saved before the scroll view narrows the clip, so siblings that follow get the outer one back.
  // The scroll view's own graphics were emitted above and are not cut to its viewport.
  const WindowRect outer_clip = clip_;
  if (scroll != nullptr) {
    // A scroll view shows its content only inside its viewport.
    EmitClip(Intersection(clip_, mapping.ToWindow(scroll->ViewportRect())), out);
  }
  for (const auto& child : object.children()) {
    const Transform& child_transform = child->transform();
    Vec2 local;
    if (is_rect && child_transform.is_rect()) {
      // The child's anchor point in this rect plus its anchored position: what its
      // local_position() works out, without walking up the parents again.
      const auto& rect = static_cast<const RectTransform&>(child_transform);
      // Anchors 0 to 1 with a pivot of 0.5 give 0.5; in a parent rect with x -100 and width 200
      // that is 0, so an anchored position of 10 puts the child's pivot at 10.
      const float ax = rect.anchor_min.x + (rect.anchor_max.x - rect.anchor_min.x) * rect.pivot.x;
      const float ay = rect.anchor_min.y + (rect.anchor_max.y - rect.anchor_min.y) * rect.pivot.y;
      local = {own.x + own.width * ax + rect.anchored_position.x,
               own.y + own.height * ay + rect.anchored_position.y};
    } else {
      const Vec3 position = child_transform.local_position();
      local = {position.x, position.y};
    }
    const Vec3 local_scale = child_transform.local_scale();
    // Offsets grow with the accumulated scale: a parent pivot at 100 with scale 2 and a local
    // offset of 30 puts the child at 160.
    EmitCanvasObject(*child, {pivot.x + scale.x * local.x, pivot.y + scale.y * local.y},
                     {scale.x * local_scale.x, scale.y * local_scale.y}, mapping, out);
  }
  if (scroll != nullptr) {
    EmitClip(outer_clip, out);
  }
}

void DrawListCollector::EmitGraphics(const GameObject& object, const Rect& own, Vec2 pivot,
                                     Vec2 scale, const CanvasMapping& mapping, const Button* button,
                                     Commands& out) {
  Rect rect{pivot.x + own.x * scale.x, pivot.y + own.y * scale.y, own.width * scale.x,
            own.height * scale.y};
  // A negative scale gives a negative size, which is turned into a flip and a positive rect: x 50
  // with width -100 becomes x -50 with width 100. The size checks and the fitting below rely on
  // positive sizes.
  const bool flip_x = rect.width < 0.0f;
  const bool flip_y = rect.height < 0.0f;
  if (flip_x) {
    rect.x += rect.width;
    rect.width = -rect.width;
  }
  if (flip_y) {
    rect.y += rect.height;
    rect.height = -rect.height;
  }
  const WindowRect target = mapping.ToWindow(rect);
  const Vec2 pivot_window = mapping.ToWindow(pivot);
  const Vec3 euler = object.transform().local_euler_angles();
  // A button tints the first graphic of its own object.
  bool tinted = button == nullptr;

  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->enabled()) {
      continue;
    }
    const Role role = RoleOf(*behaviour);
    if (role == Role::kParticles) {
      EmitParticles(static_cast<const ParticleSystem&>(*behaviour), pivot_window, out);
      continue;
    }
    if (role != Role::kImage && role != Role::kLabel) {
      continue;
    }
    Color color = static_cast<const Graphic&>(*behaviour).color();
    if (!tinted) {
      color = Multiply(color, button->current_tint());
      // Set even if the tinted graphic turns out invisible, so the tint does not pass on to the
      // next graphic of the object.
      tinted = true;
    }
    // Tested after tinting, so a tint with zero alpha hides the graphic as well.
    if (color.a <= 0.0f) {
      continue;
    }

    DrawCommand command;
    command.color = ToDrawColor(color);
    command.target = target;
    command.angle = -euler.z;
    command.pivot = {pivot_window.x - target.x, pivot_window.y - target.y};
    command.flip_x = flip_x;
    command.flip_y = flip_y;

    if (role == Role::kImage) {
      const auto& image = static_cast<const Image&>(*behaviour);
      // The image narrows towards its pivot, not its left edge: with the pivot at 300, 40 pixels
      // into a width of 100, a turn of 60 degrees gives width 50 and x 300 - 20 = 280.
      command.target.width *= Foreshorten(euler.y);
      command.target.height *= Foreshorten(euler.x);
      command.target.x = pivot_window.x - command.pivot.x * Foreshorten(euler.y);
      command.target.y = pivot_window.y - command.pivot.y * Foreshorten(euler.x);
      if (image.sprite()) {
        command.kind = DrawKind::kSprite;
        command.sprite = image.sprite().get();
        // Without a size function, or when it knows no usable size, the image is stretched over
        // the whole rect.
        if (image.preserve_aspect() && sprite_size_) {
          if (const std::optional<Vec2> size = sprite_size_(*image.sprite());
              size && size->x > 0 && size->y > 0) {
            // The smaller ratio makes the image fit both ways: 50 by 50 in a target of 200 by 100
            // gives 2, so it is drawn 100 by 100 and moved 50 pixels right to stay centred.
            const float fit =
                std::min(command.target.width / size->x, command.target.height / size->y);
            const float width = size->x * fit;
            const float height = size->y * fit;
            command.target.x += (command.target.width - width) * 0.5f;
            command.target.y += (command.target.height - height) * 0.5f;
            command.target.width = width;
            command.target.height = height;
          }
        }
      } else {
        command.kind = DrawKind::kQuad;
      }
      if (image.type() == ImageType::kFilled) {
        command.fill = image.fill_amount();
        if (command.fill <= 0.0f) {
          continue;
        }
      }
      if (command.target.width < 0.5f || command.target.height < 0.5f) {
        continue;
      }
      // Narrowing and fitting may have moved the target's corner, so the offset is measured again
      // to keep the rotation about the same window point.
      command.pivot = {pivot_window.x - command.target.x, pivot_window.y - command.target.y};
    } else {
      const auto& label = static_cast<const Label&>(*behaviour);
      if (label.text().empty()) {
        continue;
      }
      command.kind = DrawKind::kText;
      command.label = &label;
      command.text_id = label.instance_id();
      command.text_revision = label.revision();
      // The label's own scale is left out of the font size and wrap width and carried in
      // text_scale instead, so scaling a label leaves both unchanged. The minimum of 1 keeps tiny
      // text from asking for a zero-sized font.
      command.font_pixels = std::max(1, int(std::lround(label.font_size() * mapping.scale())));
      // Uses the unscaled width: 200 units at 1.5 pixels each wrap at 300, and a label scale of 2
      // then stretches the finished lines to 600, the width of the target.
      command.wrap_pixels = int(std::lround(std::fabs(own.width) * mapping.scale()));
      command.alignment = static_cast<uint8_t>(label.alignment());
      command.bold = label.bold();
      // Signs are dropped because mirroring is already held in the flip flags. Turning about x or
      // y goes in here, as a text's target is not narrowed the way an image's is.
      command.text_scale = {std::fabs(scale.x) * Foreshorten(euler.y),
                            std::fabs(scale.y) * Foreshorten(euler.x)};
      if (command.text_scale.x < 0.01f || command.text_scale.y < 0.01f) {
        continue;
      }
    }
    out.push_back(command);
  }
}

}  // namespace engine
