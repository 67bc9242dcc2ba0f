// Draws a draw list with an SDL renderer: letterbox bars, the world's sprites, the canvases.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_set>

#include "platform/engine/render/draw_list.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the output and draws the list (the caller presents).
  void Draw(const DrawList& list);

 private:
  void DrawQuad(const DrawCommand& command);
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                   const DrawCommand& command);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextRenderer& texts_;
  SDL_Texture* white_ = nullptr;  // one pixel, for rotated quads
  SDL_Texture* dot_ = nullptr;    // a soft-edged white disc, for particles
};

}  // namespace engine::sdl
