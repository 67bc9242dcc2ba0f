// Draws a draw list with an SDL renderer: letterbox bars, the world's sprites, the canvases.
// A renderer whose output stays on screen between frames (SDL's software renderer draws into
// the window's own pixels) can redraw only where the list changed.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/draw_list.hpp"
#include "platform/engine/render/frame_changes.hpp"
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
  // Draws `list` over `shown`, the list drawn last and still in the output, redrawing only
  // where they differ. Commands that look the same keep their placement in `shown`, so the
  // output stays exactly a drawing of `list`. Falls back to a whole draw when most of the area
  // changed.
  void DrawChanges(const DrawList& shown, DrawList& list);

  // The share of the area the last draw covered (1 for a whole draw).
  float last_share() const { return last_share_; }
  // Some sprite was drawn stretched and has its own texture by the next frame: draw again even
  // when nothing else changes.
  bool wants_redraw() const { return !stretched_.empty(); }

 private:
  // The window box each command of `list` covers as drawn (texts as laid out), inside its clip.
  void Measure(const DrawList& list, std::vector<WindowRect>& boxes);
  // Draws the commands whose boxes meet `region` (everything when null), clipped to it.
  void DrawCommands(const DrawList& list, const std::vector<WindowRect>& boxes,
                    const WindowRect* region);
  void SetClip(const WindowRect* command_clip, const WindowRect* region);
  void DrawQuad(const DrawCommand& command);
  // Returns whether the sprite was stretched from a texture of another size.
  bool DrawSprite(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                   const DrawCommand& command, bool opaque);
  void EndFrame();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextRenderer& texts_;
  SDL_Texture* white_ = nullptr;         // one pixel, for rotated quads
  SDL_Texture* dot_ = nullptr;           // a soft-edged white disc, for particles
  std::vector<WindowRect> shown_boxes_;  // of the list drawn last
  std::vector<WindowRect> boxes_;
  DirtyRegion region_;
  std::vector<WindowRect> stretched_;  // boxes of sprites drawn stretched last time
  float last_share_ = 1.0f;
};

// Where a label's text texture of `width` x `height` pixels lies inside its command's target.
SDL_FRect TextTarget(const DrawCommand& command, float width, float height);

}  // namespace engine::sdl
