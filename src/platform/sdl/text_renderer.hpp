// Label texts as textures: DejaVu Sans for Latin text, falling back glyph by glyph to a Hangul
// font, rich-text <color>, <b> and <size> drawn as styles, lines wrapped at the label's width.
// A texture is made once per label revision, size, colour and layout and reused until one of
// them changes; texts not drawn for a while are released.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/draw_list.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace engine::sdl {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
  std::filesystem::path fallback;       // Hangul
  std::filesystem::path fallback_bold;  // may be empty: the fallback is emboldened instead
};

// The fonts named in assets/fonts.txt (regular, bold, Hangul: one path a line), with the Debian
// locations as defaults for lines that are missing or name no file.
FontFiles ReadFontFiles(const std::filesystem::path& assets_folder);

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, const FontFiles& files);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool has_fonts() const { return faces_[kRegular] != nullptr; }
  bool hangul_font_open() const { return faces_[kFallback] != nullptr; }

  // The texture for a text command (rendered now if not cached); null for empty or unrenderable
  // text.
  std::optional<TextureView> Get(const DrawCommand& command);
  void EndFrame();
  void Clear();
  size_t texture_count() const { return cache_.size(); }

 private:
  enum Face { kRegular = 0, kBold = 1, kFallback = 2, kFallbackBold = 3, kFaceCount = 4 };

  struct Key {
    uint64_t id;
    uint64_t revision;
    int font_pixels;
    int wrap_pixels;
    uint8_t alignment;
    bool bold;
    DrawColor color;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    TextureView view;
    uint64_t last_used = 0;
  };
  struct Style {
    SDL_Color color;
    bool bold;
    int pixels;
  };
  struct Piece {
    Style style;
    int face;
    std::string text;
    bool space = false;
  };
  // Neighbouring pieces of one face, size and colour, drawn as one string (keeps kerning).
  struct Run {
    int face;
    int pixels;
    SDL_Color color;
    std::string text;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
  };

  bool OpenFallback();
  TTF_Font* FontFor(int face, int pixels);
  int FaceFor(uint32_t codepoint, bool bold);
  void Split(std::string_view text, const Style& style, std::vector<Piece>& out);
  static std::vector<Run> Runs(const std::vector<Piece>& pieces);
  int Width(const Run& run);
  int Width(const std::vector<Piece>& pieces);
  std::vector<Line> Layout(const std::vector<Piece>& pieces, int wrap_pixels);
  SDL_Surface* Render(const DrawCommand& command);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool fallback_opened_ = false;
  TTF_Font* faces_[kFaceCount] = {};
  std::unordered_map<TTF_Font*, int> font_pixels_;
  std::unordered_map<uint32_t, bool> primary_has_glyph_;
  std::unordered_map<Key, Entry, KeyHash> cache_;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
