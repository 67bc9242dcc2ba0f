/*
 * Draws the texts of labels with SDL_ttf and keeps the results as textures. Get looks a command up
 * by its text and style; on a miss Render cuts the text into pieces (Split), wraps them into lines
 * (Layout) and draws each line run by run into one surface, which Get turns into a texture.
 * Measuring and drawing both go through Runs and FontFor, so a line's width matches what is drawn.
 * EndFrame advances the frame counter by which unused textures are found and dropped.
 */
#include "platform/sdl/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/engine/log.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/rich_text.hpp"

namespace engine::sdl {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr uint64_t kUnusedFrames = 300;

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Decodes one UTF-8 sequence at `at`, advancing it; bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
  // The cast matters where char is signed: a byte such as 0xE2 would turn negative and fail the
  // range tests below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 1;
  uint32_t value = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0x80) {
    ++at;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text counts as one bad character and ends the decoding.
  if (at + length > text.size()) {
    at = text.size();
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) {
      // Stops on the byte that broke the sequence, so a good character right after a cut one is
      // still read.
      at += i;
      return 0xFFFD;
    }
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  at += length;
  return value;
}

SDL_Color ToSdl(Color color) {
  const DrawColor bytes = ToDrawColor(color);
  return {bytes.r, bytes.g, bytes.b, bytes.a};
}

// Compares colours only; Runs checks face and size itself.
bool SameStyle(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// Starts from system fonts and lets the lines of fonts.txt replace them in the order regular,
// bold, fallback. Blank lines and lines starting with # take no slot. When the list cannot be
// opened the loop does not run and the defaults stay.
FontFiles ReadFontFiles(const std::filesystem::path& assets_folder) {
  FontFiles files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                  "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", ""};
  std::ifstream list(assets_folder / "fonts.txt");
  std::vector<std::filesystem::path> named;
  for (std::string line; std::getline(list, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::filesystem::path path(line);
    if (path.is_relative()) {
      path = assets_folder / path;
    }
    named.push_back(path);
  }
  std::filesystem::path* slots[] = {&files.regular, &files.bold, &files.fallback};
  // A missing file still uses up its slot, so the names after it do not shift; names after the
  // third are ignored.
  for (size_t i = 0; i < named.size() && i < 3; ++i) {
    if (Exists(named[i])) {
      *slots[i] = named[i];
    } else {
      Log::Warning("Font " + named[i].string() + " is missing; using " + slots[i]->string());
    }
  }
  // The Hangul font's bold cut sits next to it ("NanumGothic.ttf", "NanumGothicBold.ttf").
  std::filesystem::path bold = files.fallback;
  // Worked out after the list is read, so the bold cut is looked for beside whichever fallback was
  // chosen.
  bold.replace_filename(files.fallback.stem().string() + "Bold" +
                        files.fallback.extension().string());
  if (Exists(bold)) {
    files.fallback_bold = bold;
  }
  return files;
}

size_t TextRenderer::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<uint64_t>()(key.id);
  auto mix = [&hash](uint64_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  };
  mix(key.revision);
  // The cast to 32 bits keeps a negative wrap width from spreading over the font size in the upper
  // half.
  mix(uint64_t(key.font_pixels) << 32 | uint32_t(key.wrap_pixels));
  // Alpha is left out because Get sets it to 255 in each key.
  mix(uint64_t(key.alignment) << 40 | uint64_t(key.bold) << 32 | uint64_t(key.color.r) << 16 |
      uint64_t(key.color.g) << 8 | key.color.b);
  return hash;
}

namespace {

TTF_Font* OpenFont(const std::filesystem::path& path) {
  if (path.empty()) {
    return nullptr;
  }
  // The size here is a placeholder; FontFor sets the real one before the font is used.
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), 32);
  if (font == nullptr) {
    Log::Warning("Font " + path.string() + " could not be opened: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

// `face` again, or failing that `regular` drawn emboldened.
TTF_Font* BoldOr(TTF_Font* face, const std::filesystem::path& regular) {
  if (face != nullptr) {
    return face;
  }
  // The file is opened a second time because the style belongs to the TTF_Font: set on the regular
  // face itself, it would embolden normal text too.
  TTF_Font* emboldened = OpenFont(regular);
  if (emboldened != nullptr) {
    TTF_SetFontStyle(emboldened, TTF_STYLE_BOLD);
  }
  return emboldened;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const FontFiles& files)
    : renderer_(renderer), files_(files) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
    return;
  }
  faces_[kRegular] = OpenFont(files.regular);
  if (faces_[kRegular] != nullptr) {
    faces_[kBold] = BoldOr(OpenFont(files.bold), files.regular);
    return;
  }
  // Without the Latin font the Hangul one covers what it can.
  OpenFallback();
  // The fallback faces become the primary ones and their old slots are left empty. OpenFallback
  // has already had its one try, so from here on it returns false and FaceFor stays with the
  // primary faces.
  std::swap(faces_[kRegular], faces_[kFallback]);
  std::swap(faces_[kBold], faces_[kFallbackBold]);
  if (faces_[kRegular] == nullptr) {
    Log::Error("No font could be opened: labels are not drawn");
  }
}

// The Hangul faces are opened when a text first needs them: most screens show none, and the
// two faces hold a third of a megabyte.
bool TextRenderer::OpenFallback() {
  if (!fallback_opened_) {
    // Set before the attempt, so a font that fails to open is tried and logged once, not again for
    // each character that needs it.
    fallback_opened_ = true;
    faces_[kFallback] = OpenFont(files_.fallback);
    if (faces_[kFallback] != nullptr) {
      faces_[kFallbackBold] = BoldOr(OpenFont(files_.fallback_bold), files_.fallback);
    }
  }
  return faces_[kFallback] != nullptr;
}

TextRenderer::~TextRenderer() {
  // The textures belong to renderer_, so the SDL renderer has to be still alive when this object
  // is destroyed.
  Clear();
  for (TTF_Font*& font : faces_) {
    if (font) {
      TTF_CloseFont(font);
    }
    font = nullptr;
  }
}

void TextRenderer::Clear() {
  for (auto& [key, entry] : cache_) {
    SDL_DestroyTexture(entry.view.texture);
  }
  cache_.clear();
}

// Returns the face set to the given size. The same TTF_Font serves all sizes, so the result holds
// its size only until the next call for that face; callers fetch it again right before measuring
// or drawing. A face that is not open gives way to another, and null is returned when kRegular is
// empty too.
TTF_Font* TextRenderer::FontFor(int face, int pixels) {
  TTF_Font* font = faces_[face] ? faces_[face] : faces_[face & 1];
  if (font == nullptr) {
    font = faces_[kRegular];
  }
  if (font == nullptr) {
    return nullptr;
  }
  // Setting the size drops the glyph cache, so it is only set when it changes.
  int& current = font_pixels_[font];
  if (current != pixels) {
    TTF_SetFontSize(font, pixels);
    current = pixels;
  }
  return font;
}

// Picks the face for one character: the primary one if it has the glyph, else the fallback if that
// has it. When neither does, the primary face draws its own missing-glyph mark.
int TextRenderer::FaceFor(uint32_t codepoint, bool bold) {
  const int primary = bold ? kBold : kRegular;
  if (codepoint < 0x250) {
    return primary;
  }
  // The answer is remembered per character and asked of the regular face alone; bold text uses the
  // same answer.
  auto it = primary_has_glyph_.find(codepoint);
  if (it == primary_has_glyph_.end()) {
    it = primary_has_glyph_
             .emplace(codepoint, TTF_GlyphIsProvided32(faces_[kRegular], codepoint) != 0)
             .first;
  }
  // The order of the tests keeps the fallback closed until a character is missing from the primary
  // face.
  if (it->second || !OpenFallback()) {
    return primary;
  }
  const int fallback = bold ? kFallbackBold : kFallback;
  return TTF_GlyphIsProvided32(faces_[fallback] ? faces_[fallback] : faces_[kFallback], codepoint)
             ? fallback
             : primary;
}

// Cuts a text into words, stretches of spaces and line breaks, and cuts a word again where its
// face changes. "ab  cd" followed by a line break gives "ab", two spaces, "cd" and "\n". Pieces of
// one word follow each other with no space piece between, which is how Layout knows to keep them
// together.
void TextRenderer::Split(std::string_view text, const Style& style, std::vector<Piece>& out) {
  Piece current{style, -1, {}, false};
  auto flush = [&] {
    if (!current.text.empty()) {
      out.push_back(current);
    }
    current.text.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = at;
    const uint32_t codepoint = NextCodepoint(text, at);
    const std::string_view bytes = text.substr(begin, at - begin);
    if (codepoint == '\n') {
      flush();
      // A break is a piece of its own, which Layout recognises by its text.
      out.push_back({style, -1, "\n", false});
      continue;
    }
    // Dropped, so a "\r\n" pair makes one line break.
    if (codepoint == '\r') {
      continue;
    }
    const bool space = codepoint == ' ' || codepoint == '\t';
    const int face = FaceFor(codepoint, style.bold);
    if (space != current.space || (!space && face != current.face)) {
      flush();
      current.space = space;
      current.face = face;
    }
    if (space) {
      current.face = style.bold ? kBold : kRegular;
    }
    // A tab becomes a single space. Other characters keep their original bytes; the decoded value
    // only serves to choose the face.
    current.text.append(space ? std::string_view(" ") : bytes);
  }
  flush();
}

// Joins neighbouring pieces with the same face, size and colour, so "ab", " " and "cd" are
// measured and drawn as the one string "ab cd". Bold needs no test of its own, as it is part of
// the face.
std::vector<TextRenderer::Run> TextRenderer::Runs(const std::vector<Piece>& pieces) {
  std::vector<Run> runs;
  for (const Piece& piece : pieces) {
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (last != nullptr && last->face == piece.face && last->pixels == piece.style.pixels &&
        SameStyle(last->color, piece.style.color)) {
      last->text += piece.text;
    } else {
      runs.push_back({piece.face, piece.style.pixels, piece.style.color, piece.text});
    }
  }
  return runs;
}

int TextRenderer::Width(const Run& run) {
  int width = 0, height = 0;
  if (TTF_Font* font = FontFor(run.face, run.pixels)) {
    TTF_SizeUTF8(font, run.text.c_str(), &width, &height);
  }
  return width;
}

int TextRenderer::Width(const std::vector<Piece>& pieces) {
  int width = 0;
  for (const Run& run : Runs(pieces)) {
    width += Width(run);
  }
  return width;
}

// Fills lines greedily, word by word. With a wrap width of 100, "aaa" at 60 pixels and "aaa bbb"
// at 125, "bbb" starts the second line and the space between them is dropped. A wrap width of 0 or
// less turns wrapping off.
std::vector<TextRenderer::Line> TextRenderer::Layout(const std::vector<Piece>& pieces,
                                                     int wrap_pixels) {
  // Starting with one line gives even an empty text a line, and so a height.
  std::vector<Line> lines(1);
  std::vector<Piece> spaces;
  size_t i = 0;
  while (i < pieces.size()) {
    const Piece& piece = pieces[i];
    if (piece.text == "\n") {
      lines.emplace_back();
      spaces.clear();
      ++i;
      continue;
    }
    if (piece.space) {
      // Spaces are held back until a word follows: they are dropped at a wrap, before a line break
      // and at the end of the text, but kept at the start of a paragraph.
      spaces.push_back(piece);
      ++i;
      continue;
    }
    // A word: the pieces up to the next space or line break.
    size_t end = i;
    while (end < pieces.size() && !pieces[end].space && pieces[end].text != "\n") {
      ++end;
    }
    // Lines are measured as they are drawn: a string is wider than its words and spaces
    // measured apart (their advances are rounded one by one), and a line sized from those
    // would cut off the tail of its last glyph.
    Line longer = lines.back();
    longer.pieces.insert(longer.pieces.end(), spaces.begin(), spaces.end());
    longer.pieces.insert(longer.pieces.end(), pieces.begin() + i, pieces.begin() + end);
    longer.width = Width(longer.pieces);
    // The width test lets a word that is too wide for an empty line stay there and stick out;
    // without it, such a word would leave a blank line above itself.
    if (wrap_pixels > 0 && lines.back().width > 0 && longer.width > wrap_pixels) {
      Line& next = lines.emplace_back();
      next.pieces.assign(pieces.begin() + i, pieces.begin() + end);
      next.width = Width(next.pieces);
    } else {
      lines.back() = std::move(longer);
    }
    spaces.clear();
    i = end;
  }
  return lines;
}

// Draws the whole label into a new surface, which the caller must free. Null when there is no
// font, no label or no memory for the surface.
SDL_Surface* TextRenderer::Render(const DrawCommand& command) {
  if (!has_fonts() || command.label == nullptr) {
    return nullptr;
  }
  const Label& label = *command.label;
  // Alpha is fixed at 255, here as in Get's key, so a change of the command's alpha alone needs no
  // new texture.
  const Style base{SDL_Color{command.color.r, command.color.g, command.color.b, 255}, command.bold,
                   command.font_pixels};

  std::vector<Piece> pieces;
  if (label.rich_text()) {
    for (const TextRun& run : ParseRichText(label.text())) {
      Style style = base;
      if (run.color) {
        style.color = ToSdl(*run.color);
      }
      style.bold = base.bold || run.bold;
      if (run.size && *run.size > 0.0f) {
        // <size> is in the label's units: scaled like its own font size.
        style.pixels = std::max(1, int(std::lround(*run.size / std::max(label.font_size(), 1.0f) *
                                                   float(command.font_pixels))));
      }
      Split(run.text, style, pieces);
    }
  } else {
    Split(label.text(), base, pieces);
  }
  const std::vector<Line> lines = Layout(pieces, command.wrap_pixels);

  struct Metrics {
    int ascent = 0;
    int height = 0;
  };
  std::vector<Metrics> metrics;
  int block_width = 1;
  int block_height = 0;
  for (const Line& line : lines) {
    Metrics line_metrics;
    int descent = 0;
    auto measure = [&](int face, int pixels) {
      TTF_Font* font = FontFor(face, pixels);
      if (font == nullptr) {
        return;
      }
      line_metrics.ascent = std::max(line_metrics.ascent, TTF_FontAscent(font));
      // SDL_ttf gives the descent as a negative number, hence the sign.
      descent = std::max(descent, -TTF_FontDescent(font));
      line_metrics.height = std::max(line_metrics.height, TTF_FontLineSkip(font));
    };
    // A blank line has no pieces to measure, so it takes its height from the label's own font.
    if (line.pieces.empty()) {
      measure(base.bold ? kBold : kRegular, base.pixels);
    }
    for (const Piece& piece : line.pieces) {
      measure(piece.face, piece.style.pixels);
    }
    // In a mixed line the highest ascent and the deepest descent can come from different fonts:
    // ascents of 30 and 20 with descents of 5 and 12 need 42 pixels, perhaps more than either
    // font's line skip.
    line_metrics.height = std::max(line_metrics.height, line_metrics.ascent + descent);
    metrics.push_back(line_metrics);
    block_width = std::max(block_width, line.width);
    block_height += line_metrics.height;
  }
  // Leaves one pixel free on each side: a widest line of 100 gives a block of 102 and starts at x
  // = 1 in all three alignments. Text beyond the largest side is cut off by the blit.
  block_width = std::min(block_width + 2, kMaxTextureSide);
  block_height = std::clamp(block_height, 1, kMaxTextureSide);

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, block_width, block_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, 0);
  int y = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    int x = 1;
    if (command.alignment == uint8_t(TextAlignment::kCenter)) {
      x = (block_width - line.width) / 2;
    }
    if (command.alignment == uint8_t(TextAlignment::kRight)) {
      x = block_width - 1 - line.width;
    }
    // Runs of a line share one baseline, so smaller text starts lower: with a line ascent of 30, a
    // font of ascent 20 begins 10 pixels down.
    const int baseline = y + metrics[l].ascent;
    for (const Run& run : Runs(line.pieces)) {
      TTF_Font* font = FontFor(run.face, run.pixels);
      SDL_Surface* drawn =
          font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), run.color) : nullptr;
      if (drawn != nullptr) {
        // Copied, not blended: the runs do not overlap and the target starts transparent.
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, baseline - TTF_FontAscent(font), drawn->w, drawn->h};
        SDL_BlitSurface(drawn, nullptr, surface, &at);
        // Advances by the run's own width, since SDL_BlitSurface writes the clipped rectangle back
        // into `at`.
        x += drawn->w;
        SDL_FreeSurface(drawn);
      }
    }
    y += metrics[l].height;
  }
  return surface;
}

// Returns the texture for a command, drawing it on first use. The cache keeps ownership: the view
// is good until the entry is dropped by Clear, by EndFrame or by a later Get with the same text_id
// and another key.
std::optional<TextureView> TextRenderer::Get(const DrawCommand& command) {
  const Key key{command.text_id,
                command.text_revision,
                command.font_pixels,
                command.wrap_pixels,
                command.alignment,
                command.bold,
                {command.color.r, command.color.g, command.color.b, 255}};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    SDL_Surface* surface = Render(command);
    TextureView view;
    if (surface != nullptr) {
      view.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      view.width = surface->w;
      view.height = surface->h;
      SDL_FreeSurface(surface);
      if (view.texture) {
        SDL_SetTextureBlendMode(view.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(view.texture, SDL_ScaleModeLinear);
      }
    }
    // The label's earlier textures are stale now.
    std::erase_if(cache_, [&](auto& entry) {
      // Leaves at most one entry per text_id. This has to run before the new entry is added, which
      // carries the same id and would be erased as well.
      if (entry.first.id != key.id) {
        return false;
      }
      SDL_DestroyTexture(entry.second.view.texture);
      return true;
    });
    // A failed drawing is stored too, with a null texture, so it is not tried again each frame
    // while the key stays the same.
    it = cache_.emplace(key, Entry{view, frame_}).first;
  }
  it->second.last_used = frame_;
  if (it->second.view.texture == nullptr) {
    return std::nullopt;
  }
  return it->second.view;
}

void TextRenderer::EndFrame() {
  ++frame_;
  // The cache is searched once in 60 frames, so an unused texture goes when it is between 301 and
  // 360 frames old. One last used in frame 10 survives the search at 300 (age 290) and goes at 360
  // (age 350).
  if (frame_ % 60 != 0) {
    return;
  }
  std::erase_if(cache_, [&](auto& entry) {
    if (frame_ - entry.second.last_used <= kUnusedFrames) {
      return false;
    }
    SDL_DestroyTexture(entry.second.view.texture);
    return true;
  });
}

}  // namespace engine::sdl
