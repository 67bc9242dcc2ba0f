/*
 * Replays a draw list onto an SDL renderer, in list order, so later commands cover earlier ones.
 * Draw clears the target to black, turns each command into a clip change, a filled rectangle or a
 * textured copy, and leaves presenting the frame to its caller. DrawQuad and DrawTexture do the
 * actual output; sprites and dots without a texture fall back to DrawQuad. Clip state carries over
 * from one command to the next until another clip command replaces it.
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
  // A single white pixel that can be stretched and tinted to any colour, which lets DrawQuad
  // rotate a rectangle through the texture path.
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
        // Distance from the pixel's centre to the rim, positive inside, which gives a one-pixel
        // soft edge. At x 0, y 12 the distance to the middle is about 11.51, so edge is 0.49 and
        // alpha 124; corners clamp to 0.
        const float edge = kDotSize * 0.5f - std::sqrt(dx * dx + dy * dy);
        const auto alpha = uint32_t(std::clamp(edge, 0.0f, 1.0f) * 255.0f);
        // The colour stays white even where alpha is 0, so linear scaling does not blend a dark
        // fringe into the rim.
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

void SceneRenderer::Draw(const DrawList& list) {
  // Each list starts unclipped, whatever clip was set on the renderer before.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawCommand& command : list.commands) {
    switch (command.kind) {
      case DrawKind::kClip: {
        if (command.target.width <= 0 || command.target.height <= 0) {
          SDL_RenderSetClipRect(renderer_, nullptr);
          break;
        }
        const SDL_Rect clip{int(std::floor(command.target.x)), int(std::floor(command.target.y)),
                            int(std::ceil(command.target.width)),
                            int(std::ceil(command.target.height))};
        SDL_RenderSetClipRect(renderer_, &clip);
        break;
      }
      case DrawKind::kQuad:
        DrawQuad(command);
        break;
      case DrawKind::kDot: {
        if (dot_ == nullptr) {
          DrawQuad(command);
          break;
        }
        const SDL_FRect target = ToSdl(command.target);
        DrawTexture(dot_, nullptr, target, command);
        break;
      }
      case DrawKind::kSprite: {
        const std::optional<TextureView> view =
            command.sprite
                ? textures_.Get(*command.sprite, command.target.width, command.target.height)
                : std::nullopt;
        // Without an image the sprite still shows as a plain rectangle in its colour, with the
        // same fill applied.
        if (!view) {
          DrawQuad(command);
          break;
        }
        SDL_FRect target = ToSdl(command.target);
        SDL_Rect source{0, 0, view->width, view->height};
        // Source and target are cut by the same fraction so the image is cropped, not squeezed: at
        // fill 0.25 a 100-pixel image drawn 200 wide shows its left 25 pixels over 50. The source
        // keeps at least one pixel.
        if (command.fill < 1.0f) {
          source.w = std::max(1, int(std::lround(float(view->width) * command.fill)));
          target.w *= command.fill;
        }
        DrawTexture(view->texture, &source, target, command);
        break;
      }
      case DrawKind::kText: {
        const std::optional<TextureView> view = texts_.Get(command);
        if (!view) {
          break;
        }
        const float width = float(view->width) * command.text_scale.x;
        const float height = float(view->height) * command.text_scale.y;
        // The text keeps its rendered size and is centred vertically. Text larger than the label's
        // rect spills over both edges equally, since the offset turns negative.
        SDL_FRect target{command.target.x,
                         command.target.y + (command.target.height - height) * 0.5f, width, height};
        if (command.alignment == uint8_t(TextAlignment::kCenter)) {
          target.x += (command.target.width - width) * 0.5f;
        } else if (command.alignment == uint8_t(TextAlignment::kRight)) {
          target.x += command.target.width - width;
        }
        // Text is rendered at its pixel size already: snap unscaled text to whole pixels.
        if (command.text_scale.x == 1.0f && command.text_scale.y == 1.0f) {
          target.x = std::round(target.x);
          target.y = std::round(target.y);
        }
        DrawCommand placed = command;
        // The pivot counts from the target's corner, which has just moved, so it is re-based to
        // keep the same window point. With the label at x 100, pivot 50 and text placed at 120,
        // the new pivot is 30.
        placed.pivot = {command.target.x + command.pivot.x - target.x,
                        command.target.y + command.pivot.y - target.y};
        DrawTexture(view->texture, nullptr, target, placed);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Called after the loop, once the textures obtained for this frame have been drawn.
  textures_.EndFrame();
  texts_.EndFrame();
}

void SceneRenderer::DrawQuad(const DrawCommand& command) {
  if (command.color.a == 0) {
    return;
  }
  SDL_FRect target = ToSdl(command.target);
  if (command.fill < 1.0f) {
    target.w *= command.fill;
  }
  // SDL's rectangle fill cannot rotate, so turned quads go through the white texture.
  if (command.angle != 0.0f && white_ != nullptr) {
    DrawTexture(white_, nullptr, target, command);
    return;
  }
  // Opaque quads overwrite the pixels below, so blending is needed only for partial alpha.
  SDL_SetRenderDrawBlendMode(renderer_,
                             command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b,
                         command.color.a);
  SDL_RenderFillRectF(renderer_, &target);
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source,
                                const SDL_FRect& target, const DrawCommand& command) {
  if (command.kind == DrawKind::kText) {
    // Colour and alpha modulation stay on a texture between draws, so both are set on every call.
    // White leaves the text texture's own colours unchanged, and only the command's alpha is
    // applied.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
  } else {
    SDL_SetTextureColorMod(texture, command.color.r, command.color.g, command.color.b);
  }
  SDL_SetTextureAlphaMod(texture, command.color.a);
  const int flip =
      (command.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (command.flip_y ? SDL_FLIP_VERTICAL : 0);
  // The plain copy covers the common case; a rotation or a flip needs the extended call, where the
  // pivot is relative to the target's corner and positive angles turn clockwise.
  if (command.angle == 0.0f && flip == 0) {
    SDL_RenderCopyF(renderer_, texture, source, &target);
    return;
  }
  const SDL_FPoint centre{command.pivot.x, command.pivot.y};
  SDL_RenderCopyExF(renderer_, texture, source, &target, double(command.angle), &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine::sdl
