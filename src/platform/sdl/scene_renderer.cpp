/*
 * Paints a draw list through an SDL renderer, either whole or only where it differs from the list
 * painted before. Both ways first measure one clipped box per command, then walk the commands in
 * order, so later ones land on top. The boxes of the last painted list stay in shown_boxes_, and
 * those of sprites drawn from provisional textures in stretched_; the next partial draw builds its
 * region from both. The partial path therefore depends on being given the very list that was
 * painted last, and falls back to a whole draw when the area or the command count does not fit.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/label.hpp"

namespace engine::sdl {
namespace {

SDL_FRect ToSdl(const WindowRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {
  // A single white pixel that takes any colour through the colour mod; DrawQuad stretches it for
  // turned rectangles, which SDL's rectangle fill cannot draw.
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (white_ != nullptr) {
    const uint32_t pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(white_, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
  constexpr int kDotSize = 24;
  if (SDL_Surface* disc =
          SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888)) {
    for (int y = 0; y < kDotSize; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(disc->pixels) + y * disc->pitch);
      for (int x = 0; x < kDotSize; ++x) {
        const float dx = float(x) + 0.5f - kDotSize * 0.5f;
        const float dy = float(y) + 0.5f - kDotSize * 0.5f;
        // Distance inward from the circle's rim, used as coverage over a one-pixel soft edge. At x
        // = 0, y = 12 the centre is about 11.51 away, so edge is 0.49 and alpha 124; a corner
        // pixel comes out negative and clamps to 0.
        const float edge = kDotSize * 0.5f - std::sqrt(dx * dx + dy * dy);
        const auto alpha = uint32_t(std::clamp(edge, 0.0f, 1.0f) * 255.0f);
        // White even where alpha is 0, so linear scaling does not pull a dark fringe into the rim
        // and the colour mod alone sets the tint.
        row[x] = (alpha << 24) | 0xFFFFFF;
      }
    }
    dot_ = SDL_CreateTextureFromSurface(renderer_, disc);
    SDL_FreeSurface(disc);
    if (dot_) {
      SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
  }
}

SceneRenderer::~SceneRenderer() {
  if (white_) {
    SDL_DestroyTexture(white_);
  }
}

// Places text of the given, already scaled size in the command's box: centred vertically, and at
// the left unless centre or right is asked for. Measure and DrawText both place text through here,
// so the measured box matches what is painted. Text larger than its box sticks out, evenly at top
// and bottom.
SDL_FRect TextTarget(const DrawCommand& command, float width, float height) {
  SDL_FRect target{command.target.x, command.target.y + (command.target.height - height) * 0.5f,
                   width, height};
  if (command.alignment == uint8_t(TextAlignment::kCenter)) {
    target.x += (command.target.width - width) * 0.5f;
  } else if (command.alignment == uint8_t(TextAlignment::kRight)) {
    target.x += command.target.width - width;
  }
  // Text is rendered at its pixel size already: snap unscaled text to whole pixels.
  if (command.text_scale.x == 1.0f && command.text_scale.y == 1.0f) {
    // Comes after alignment, because centring can leave half pixels: 61 wide in a box of 100 is
    // offset by 19.5, which would blur the glyphs.
    target.x = std::round(target.x);
    target.y = std::round(target.y);
  }
  return target;
}

// Repaints everything and makes shown_boxes_ and stretched_ describe this list, so it can follow
// any earlier state. It is also the fallback of DrawChanges.
void SceneRenderer::Draw(const DrawList& list) {
  Measure(list, shown_boxes_);
  stretched_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  DrawCommands(list, shown_boxes_, nullptr);
  last_share_ = 1.0f;
  EndFrame();
}

// `shown` must be the list painted last, since shown_boxes_ is indexed by its commands. What lies
// outside the region is not painted again, so the render target must still hold the previous
// picture.
void SceneRenderer::DrawChanges(const DrawList& shown, DrawList& list) {
  if (!(shown.area == list.area) || shown_boxes_.size() != shown.commands.size()) {
    Draw(list);
    return;
  }
  const ListDifference difference = DifferenceOf(shown, list);
  for (const auto& [before, after] : difference.same) {
    // Done before Measure, so that any change this makes to the new commands counts in their boxes
    // as well as in the drawing.
    KeepPlacement(shown.commands[before], list.commands[after]);
  }
  Measure(list, boxes_);
  region_.Clear();
  for (const WindowRect& box : stretched_) {
    // Provisional sprites are painted again even if their command is unchanged, to pick up a
    // better texture once there is one. DrawCommands lists them anew if they are still
    // provisional, which is why the list is emptied afterwards.
    region_.Add(box);
  }
  stretched_.clear();
  for (size_t index : difference.before) {
    // Both the old and the new boxes are needed: a sprite that moved must be wiped from where it
    // was and painted where it is now.
    region_.Add(shown_boxes_[index]);
  }
  for (size_t index : difference.after) {
    region_.Add(boxes_[index]);
  }
  const float whole = float(list.area.width) * float(list.area.height);
  // Past 60% of the area a whole draw is used: for 100 x 100, a region of 6100 goes to Draw. The
  // test for an empty area also keeps the division for last_share_ below from dividing by zero.
  if (whole <= 0.0f || region_.area() > 0.6f * whole) {
    Draw(list);
    return;
  }
  for (const WindowRect& rect : region_.rects()) {
    SetClip(nullptr, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_FRect fill{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &fill);
    // Unchanged commands that touch the rectangle are painted too, since the black fill has just
    // wiped them along with the changed ones.
    DrawCommands(list, boxes_, &rect);
  }
  // From here on the boxes belong to `list`, ready for the next comparison; the old vector is kept
  // for its storage and refilled by the next Measure.
  std::swap(shown_boxes_, boxes_);
  last_share_ = region_.area() / whole;
  EndFrame();
}

void SceneRenderer::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_.EndFrame();
  texts_.EndFrame();
}

// Fills `boxes` with exactly one entry per command, clip commands included, so that an index into
// the commands is also an index into the boxes. Each box is the area the command may touch, after
// turning and clipping.
void SceneRenderer::Measure(const DrawList& list, std::vector<WindowRect>& boxes) {
  const WindowRect whole{float(list.area.x), float(list.area.y), float(list.area.width),
                         float(list.area.height)};
  WindowRect clip = whole;
  boxes.clear();
  boxes.reserve(list.commands.size());
  for (const DrawCommand& command : list.commands) {
    WindowRect box = command.target;
    switch (command.kind) {
      case DrawKind::kClip:
        // An empty target ends clipping. The clip's own area is stored as its box, so a changed
        // clip adds the area it governs to the region.
        clip = IsEmpty(command.target) ? whole : command.target;
        boxes.push_back(clip);
        continue;
      case DrawKind::kText:
        if (const std::optional<TextureView> view = texts_.Get(command)) {
          const SDL_FRect placed = TextTarget(command, float(view->width) * command.text_scale.x,
                                              float(view->height) * command.text_scale.y);
          box = {placed.x, placed.y, placed.w, placed.h};
          DrawCommand turned = command;
          // The pivot is relative to the command's box and has to become relative to the placed
          // text. With the box at x = 100, pivot 100 and the text placed at 170, it becomes 30:
          // still the point 200.
          turned.pivot = {command.target.x + command.pivot.x - placed.x,
                          command.target.y + command.pivot.y - placed.y};
          box = TurnedBox(turned, box);
        } else {
          box = {};
        }
        break;
      default:
        if (command.kind == DrawKind::kSprite && command.sprite != nullptr) {
          // In a partial draw, a sprite outside the region is skipped before textures_.Get, so
          // this is the only call the cache receives for it in that frame.
          textures_.Keep(*command.sprite, command.target.width, command.target.height);
        }
        if (command.fill < 1.0f) {
          box.width *= command.fill;
        }
        box = TurnedBox(command, box);
        break;
    }
    boxes.push_back(Intersection(box, clip));
  }
}

// Clips to the overlap of the two rectangles, to the one that is given, or not at all when both
// are null.
void SceneRenderer::SetClip(const WindowRect* command_clip, const WindowRect* region) {
  WindowRect clip;
  if (command_clip != nullptr && region != nullptr) {
    clip = Intersection(*command_clip, *region);
  } else if (command_clip != nullptr || region != nullptr) {
    clip = command_clip != nullptr ? *command_clip : *region;
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int left = int(std::floor(clip.x));
  const int top = int(std::floor(clip.y));
  // Rounded outwards so that partly covered pixels stay in: x = 10.4 with width 5.2 ends at 15.6
  // and gives left 10, width 6.
  const SDL_Rect rect{left, top, std::max(0, int(std::ceil(clip.x + clip.width)) - left),
                      std::max(0, int(std::ceil(clip.y + clip.height)) - top)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// `boxes` must come from Measure on the same list. The caller sets the starting clip, because this
// changes it only on meeting a clip command; a null `region` means every command is drawn.
void SceneRenderer::DrawCommands(const DrawList& list, const std::vector<WindowRect>& boxes,
                                 const WindowRect* region) {
  std::optional<WindowRect> command_clip;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (command.kind == DrawKind::kClip) {
      command_clip.reset();
      if (!IsEmpty(command.target)) {
        command_clip = command.target;
      }
      // Clip commands are handled before the region test, as they govern the commands after them.
      // Passing the region along keeps a new clip from letting paint out of the rectangle being
      // redrawn.
      SetClip(command_clip ? &*command_clip : nullptr, region);
      continue;
    }
    if (region != nullptr && IsEmpty(Intersection(boxes[i], *region))) {
      continue;
    }
    switch (command.kind) {
      case DrawKind::kQuad:
        DrawQuad(command);
        break;
      case DrawKind::kDot:
        if (dot_ == nullptr) {
          DrawQuad(command);
        } else {
          DrawTexture(dot_, nullptr, ToSdl(command.target), command, false);
        }
        break;
      case DrawKind::kSprite:
        if (DrawSprite(command)) {
          stretched_.push_back(boxes[i]);
        }
        break;
      case DrawKind::kText:
        DrawText(command);
        break;
      case DrawKind::kClip:
        break;
    }
  }
}

// Returns whether the texture used was provisional, so that the caller can note the box for
// repainting. Without a texture, a plain quad in the command's colour stands in.
bool SceneRenderer::DrawSprite(const DrawCommand& command) {
  const std::optional<TextureView> view =
      command.sprite ? textures_.Get(*command.sprite, command.target.width, command.target.height)
                     : std::nullopt;
  if (!view) {
    DrawQuad(command);
    return false;
  }
  SDL_FRect target = ToSdl(command.target);
  if (view->width == int(std::lround(target.w)) && view->height == int(std::lround(target.h))) {
    // Whole pixels, so a texture made at the drawn size is copied as it is.
    target = {std::round(target.x), std::round(target.y), float(view->width), float(view->height)};
  }
  SDL_Rect source{0, 0, view->width, view->height};
  if (command.fill < 1.0f) {
    // Source and target are cut by the same share, so a partly filled picture is cropped from the
    // right and not squeezed: 200 pixels at 0.25 show their first 50. At least one column is kept
    // so the source is not empty.
    source.w = std::max(1, int(std::lround(float(view->width) * command.fill)));
    target.w *= command.fill;
  }
  DrawTexture(view->texture, &source, target, command, view->opaque);
  return view->provisional;
}

void SceneRenderer::DrawText(const DrawCommand& command) {
  const std::optional<TextureView> view = texts_.Get(command);
  if (!view) {
    return;
  }
  const SDL_FRect target = TextTarget(command, float(view->width) * command.text_scale.x,
                                      float(view->height) * command.text_scale.y);
  DrawCommand placed = command;
  placed.pivot = {command.target.x + command.pivot.x - target.x,
                  command.target.y + command.pivot.y - target.y};
  DrawTexture(view->texture, nullptr, target, placed, false);
}

void SceneRenderer::DrawQuad(const DrawCommand& command) {
  if (command.color.a == 0) {
    return;
  }
  SDL_FRect target = ToSdl(command.target);
  if (command.fill < 1.0f) {
    target.w *= command.fill;
  }
  // Without white_, a turned quad is still drawn, but upright.
  if (command.angle != 0.0f && white_ != nullptr) {
    DrawTexture(white_, nullptr, target, command, false);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_,
                             command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b,
                         command.color.a);
  SDL_RenderFillRectF(renderer_, &target);
}

// Blend mode, colour and alpha stay on an SDL texture between draws, and one texture can serve
// many commands, so all three are set every time.
void SceneRenderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source,
                                const SDL_FRect& target, const DrawCommand& command, bool opaque) {
  // An opaque image drawn at full alpha is copied, not blended: much cheaper in software.
  SDL_SetTextureBlendMode(
      texture, opaque && command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (command.kind == DrawKind::kText) {
    // Text keeps the colours in its texture; only the command's alpha is applied to it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  } else {
    SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
  }
  SDL_SetTextureAlphaMod(texture, command.color.a);
  const int flip =
      (command.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (command.flip_y ? SDL_FLIP_VERTICAL : 0);
  if (command.angle == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, source, &target);
    return;
  }
  // SDL takes the centre relative to the target's top left corner, which is why DrawText moves the
  // pivot before calling.
  const SDL_FPoint centre{command.pivot.x, command.pivot.y};
  SDL_RenderCopyExF(renderer_, texture, source, &target, double(command.angle), &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine::sdl
