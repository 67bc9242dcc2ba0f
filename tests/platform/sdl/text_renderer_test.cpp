// A label's texture holds all of its text: every pixel SDL_ttf draws for the whole string is in
// it, for lines with spaces too (a line sized from its words measured apart is narrower than
// the string drawn whole and loses the tail of its last glyph).
#include "platform/sdl/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/draw_list.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/testing/harness.hpp"

namespace engine::sdl {
namespace {

// The pixel area handed to the collector. SetUp gives the engine's screen the same width and
// height, so the layout and the collected commands use one size.
constexpr PixelRect kArea{0, 0, 1080, 2640};

// The sum of the alpha of a surface's pixels (ARGB8888): how much ink it holds.
uint64_t Ink(SDL_Surface* surface) {
  // Summing in 64 bits leaves room for large surfaces. An opaque pixel adds 255, a clear one 0,
  // and 0x80FFFFFF adds 128.
  uint64_t ink = 0;
  for (int y = 0; y < surface->h; ++y) {
    // Rows start pitch bytes apart, which may be more than w * 4, so the step down is made in
    // bytes before the cast to pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      ink += row[x] >> 24;
    }
  }
  return ink;
}

// Sends one label through the real path, from layout to DrawListCollector to TextRenderer, then
// copies the resulting texture to a software target whose pixels can be read. The same string
// drawn by SDL_ttf directly gives the figure to compare with.
class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A texture larger than this surface would be clipped in TextureInk and lose ink, so test
    // texts must fit 1080 x 400 pixels.
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kArea.width, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    files_ = ReadFontFiles(VELMORA_SOURCE_ASSETS_DIR);
    texts_ = std::make_unique<TextRenderer>(renderer_, files_);
    ASSERT_TRUE(texts_->has_fonts());
    Engine& engine = h.engine();
    engine.screen().SetResolution(kArea.width, kArea.height, false);
    GameObject* canvas = engine.CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>()->ApplyReferenceResolution();
    GameObject* text = engine.CreateUIObject("Text", canvas);
    // Wide, because WholeStringInk draws a text as one line and the sums only match while the
    // label does not wrap.
    text->rect_transform()->size_delta = {1000, 200};
    label_ = text->AddComponent<Label>();
    // Runs a frame with the new label in place before a test collects from it.
    h.step();
  }
  void TearDown() override {
    // The order matters: SDL_DestroyRenderer frees the renderer's textures, so their holder goes
    // first, and the software renderer draws into target_, so the surface goes last.
    texts_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }

  // Collects afresh on each call, so it reflects the label's current text, size and alignment. The
  // first text command is taken, which is enough with a single label on the canvas.
  DrawCommand TextCommand() {
    DrawList list;
    collector_.Collect(h.engine(), kArea, list);
    for (const DrawCommand& command : list.commands) {
      if (command.kind == DrawKind::kText) {
        return command;
      }
    }
    // ADD_FAILURE records the failure without leaving the function, so an empty command is still
    // returned.
    ADD_FAILURE() << "no text drawn";
    return {};
  }

  // The ink of the label's texture, copied as it is onto the cleared target.
  uint64_t TextureInk(const DrawCommand& command) {
    const std::optional<TextureView> view = texts_->Get(command);
    if (!view) {
      ADD_FAILURE() << "no texture";
      return 0;
    }
    // Clears to transparent, or ink left by the previous label would be counted again.
    SDL_FillRect(target_, nullptr, 0);
    // Without blending the copy writes the texture's own alpha into the target, and that alpha is
    // what Ink adds up.
    SDL_SetTextureBlendMode(view->texture, SDL_BLENDMODE_NONE);
    // The destination has the view's own size, so nothing is scaled and no coverage is resampled.
    const SDL_Rect at{0, 0, view->width, view->height};
    SDL_RenderCopy(renderer_, view->texture, nullptr, &at);
    // SDL may queue render commands, so the surface is only sure to hold the copy after a flush.
    SDL_RenderFlush(renderer_);
    return Ink(target_);
  }

  // The ink of the text drawn by SDL_ttf in one piece, at the label's size.
  uint64_t WholeStringInk(const std::string& text, int pixels) {
    return WholeStringInk(files_.regular, text, pixels);
  }
  uint64_t WholeStringInk(const std::filesystem::path& file, const std::string& text, int pixels) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (font == nullptr) {
      ADD_FAILURE() << TTF_GetError();
      return 0;
    }
    // Hinting changes the coverage of glyph edges, and the sums are compared for equality, so this
    // setting has to agree with the one behind the label's texture.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Blended rendering gives a 32-bit ARGB surface with the coverage in its alpha, the layout Ink
    // reads.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    const uint64_t ink = Ink(drawn);
    SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    return ink;
  }

  engine::testing::Harness h;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  FontFiles files_;
  std::unique_ptr<TextRenderer> texts_;
  DrawListCollector collector_;
  Label* label_ = nullptr;
};

// Six texts, five sizes and three alignments make 90 cases. Comparing total ink ignores where the
// glyphs sit, yet a clipped last glyph lowers the sum.
TEST_F(TextRendererTest, LinesWithSpacesKeepTheirLastGlyph) {
  const TextAlignment alignments[] = {TextAlignment::kLeft, TextAlignment::kCenter,
                                      TextAlignment::kRight};
  for (const char* text : {"A B", "Hit Me", "Get free chips", "Cards 7 of 45",
                           "Next level in 00:12:33", "Singapore"}) {
    for (float size : {10.0f, 25.0f, 28.0f, 34.0f, 60.0f}) {
      for (TextAlignment alignment : alignments) {
        label_->set_text(text);
        label_->set_font_size(size);
        label_->set_alignment(alignment);
        const DrawCommand command = TextCommand();
        // The reference is drawn at the command's font_pixels, not at the size set on the label,
        // because the canvas may scale the label.
        EXPECT_EQ(TextureInk(command), WholeStringInk(text, command.font_pixels))
            << '"' << text << "\" at " << command.font_pixels << " pixels, alignment "
            << int(alignment);
      }
    }
  }
}

// Checks the bounds of a wrapped texture rather than its ink, since SDL_ttf's single line is no
// reference for several.
TEST_F(TextRendererTest, WrappedLinesStayWithinTheLabel) {
  label_->game_object().rect_transform()->size_delta = {300, 400};
  label_->set_text("Next level in 00:12:33 with free chips every hour");
  label_->set_font_size(34);
  const DrawCommand command = TextCommand();
  const std::optional<TextureView> view = texts_->Get(command);
  ASSERT_TRUE(view);
  EXPECT_LE(view->width, command.wrap_pixels + 2);  // a pixel of margin each side
  // Needs the height of at least three lines: with font_pixels at 34 that is 102 pixels.
  EXPECT_GE(view->height, 3 * command.font_pixels);
}

TEST_F(TextRendererTest, HangulOpensItsFontWhenATextFirstNeedsIt) {
  if (files_.fallback.empty() || !std::filesystem::exists(files_.fallback)) {
    GTEST_SKIP() << "no Hangul font (Debian package fonts-nanum)";
  }
  label_->set_text("PLAY 1,000");
  // The ink shows that the Latin text was really drawn before the next line claims that the Hangul
  // font stayed closed.
  ASSERT_GT(TextureInk(TextCommand()), 0u);
  EXPECT_FALSE(texts_->hangul_font_open());

  const std::string hangul = "\uC548\uB155\uD558\uC138\uC694";
  label_->set_text(hangul);
  const DrawCommand command = TextCommand();
  // The reference comes from the fallback file, so equal ink also ties the glyphs to that font.
  EXPECT_EQ(TextureInk(command), WholeStringInk(files_.fallback, hangul, command.font_pixels));
  EXPECT_TRUE(texts_->hangul_font_open());
}

}  // namespace
}  // namespace engine::sdl
