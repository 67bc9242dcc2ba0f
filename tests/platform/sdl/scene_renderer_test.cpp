// Redrawing only what changed gives, pixel for pixel, what drawing the whole frame gives: a
// table scene with a background, cards, a label and a fading panel goes through moves, turns,
// fades, new and removed cards and a changed text, drawn with SDL's software renderer into a
// surface (no display needed).
#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/draw_list.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/sdl/texture_cache.hpp"
#include "platform/testing/harness.hpp"
#include "surfaces.hpp"

namespace engine::sdl {
namespace {

constexpr PixelRect kArea{0, 0, 180, 440};

using test_images::Art;

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, kArea.width, kArea.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    textures_ = std::make_unique<TextureCache>(renderer_, &prefetch_);
    texts_ = std::make_unique<TextRenderer>(renderer_, ReadFontFiles(VELMORA_SOURCE_ASSETS_DIR));
    scene_ = std::make_unique<SceneRenderer>(renderer_, *textures_, *texts_);
    BuildTable();
    // As the game starts: the first frame's images decoded ahead at their drawn sizes.
    PrefetchSprites(Collect(), prefetch_);
  }
  void TearDown() override {
    scene_.reset();
    texts_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void BuildTable() {
    Engine& engine = h.engine();
    engine.screen().SetResolution(kArea.width, kArea.height, false);
    auto* felt = engine.CreateObject("Felt")->AddComponent<SpriteRenderer>();
    felt->set_sprite(Art("tables/bg_table_singapore.png"));
    felt->set_size({4.1f, 10.0f});
    felt->set_sorting_order(-100);
    for (const char* id : {"rH-1", "bS-10"}) {
      auto* card = engine.CreateObject(id)->AddComponent<SpriteRenderer>();
      card->set_sprite(Art(std::string("cards/") + id + ".png"));
      card->set_size({0.7f, 0.95f});
      cards_.push_back(card);
    }
    cards_[0]->transform().set_position({-0.35f, -1.0f, 0.0f});
    cards_[1]->transform().set_position({0.4f, 2.5f, 0.0f});
    // Two chips of one image at two sizes, standing still: one where the first card slides
    // over it (so it is redrawn), one far from it.
    const std::shared_ptr<Sprite> chip = Art("chips/chip_sin_10.png");
    for (const auto& [size, position] :
         {std::pair{0.5f, Vec3{-0.1f, -1.0f, 0.0f}}, std::pair{0.8f, Vec3{1.4f, 3.8f, 0.0f}}}) {
      auto* renderer = engine.CreateObject("chip")->AddComponent<SpriteRenderer>();
      renderer->set_sprite(chip);
      renderer->set_size({size, size});
      renderer->set_sorting_order(-50);
      renderer->transform().set_position(position);
    }
    GameObject* canvas = engine.CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>()->ApplyReferenceResolution();
    GameObject* panel = engine.CreateUIObject("Panel", canvas);
    panel->rect_transform()->size_delta = {900, 300};
    panel->rect_transform()->anchored_position = {0, -900};
    panel_ = panel->AddComponent<Image>();
    panel_->set_sprite(Art("ui/panel.png"));
    GameObject* text = engine.CreateUIObject("Balance", canvas);
    text->rect_transform()->size_delta = {800, 160};
    text->rect_transform()->anchored_position = {0, 1000};
    label_ = text->AddComponent<Label>();
    label_->set_font_size(90);
    label_->set_text("1,000");
    h.step();
  }

  DrawList Collect() {
    DrawList list;
    collector_.Collect(h.engine(), kArea, list);
    return list;
  }

  std::vector<uint32_t> Pixels() const {
    const auto* bytes = static_cast<const uint8_t*>(surface_->pixels);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(bytes + y * surface_->pitch);
      pixels.insert(pixels.end(), row, row + surface_->w);
    }
    return pixels;
  }

  // Draws the scene's next frame change by change (again while the renderer asks for it, as
  // the loop does), then checks it against a whole redraw of the same list.
  void ExpectChangesMatchAWholeDraw(const std::string& step) {
    for (int pass = 0; pass < 3; ++pass) {
      DrawList next = Collect();
      scene_->DrawChanges(shown_, next);
      SDL_RenderFlush(renderer_);
      shown_ = std::move(next);
      if (!scene_->wants_redraw()) {
        break;
      }
    }
    const std::vector<uint32_t> changed = Pixels();
    scene_->Draw(shown_);
    SDL_RenderFlush(renderer_);
    const std::vector<uint32_t> whole = Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      differing += changed[i] != whole[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << step;
  }

  engine::testing::Harness h;
  ImagePrefetch prefetch_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextRenderer> texts_;
  std::unique_ptr<SceneRenderer> scene_;
  DrawListCollector collector_;
  DrawList shown_;
  std::vector<SpriteRenderer*> cards_;
  Image* panel_ = nullptr;
  Label* label_ = nullptr;
};

TEST_F(SceneRendererTest, ChangesDrawnAloneAddUpToTheWholeFrame) {
  shown_ = Collect();
  scene_->Draw(shown_);
  const std::vector<std::pair<std::string, std::function<void()>>> steps{
      {"a card slides",
       [&] {
         cards_[0]->transform().set_position({-0.1f, -0.7f, 0.0f});
       }},
      {"it slides by a fraction of a pixel",
       [&] {
         cards_[0]->transform().set_position({-0.1003f, -0.7002f, 0.0f});
       }},
      // 44 pixels a unit: 41.496 pixels tall, then 41.504 (a change too small to redraw,
      // across the half pixel where the drawn size rounds the other way).
      {"it is just under a half pixel",
       [&] {
         cards_[0]->set_size({0.7f, 41.496f / 44.0f});
       }},
      {"and grows a hair",
       [&] {
         cards_[0]->set_size({0.7f, 41.504f / 44.0f});
       }},
      {"a card turns",
       [&] {
         cards_[1]->transform().set_local_euler_angles({0.0f, 0.0f, 30.0f});
       }},
      {"a card grows",
       [&] {
         cards_[1]->transform().set_local_scale({1.3f, 1.3f, 1.0f});
       }},
      {"the panel fades",
       [&] {
         panel_->set_color({1, 1, 1, 0.5f});
       }},
      {"the text changes", [&] { label_->set_text("1,150"); }},
      {"a card is dealt",
       [&] {
         auto* card = h.engine().CreateObject("rD-Q")->AddComponent<SpriteRenderer>();
         card->set_sprite(Art("cards/rD-Q.png"));
         card->set_size({0.7f, 0.95f});
         card->transform().set_position({1.2f, -1.0f, 0.0f});
       }},
      {"a card leaves", [&] { h.engine().Destroy(&cards_[0]->game_object()); }},
      {"the panel goes", [&] { panel_->game_object().SetActive(false); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    h.step();
    ExpectChangesMatchAWholeDraw(name);
  }
}

TEST_F(SceneRendererTest, ImagesStandingStillKeepTheirTexturesWhileOthersMove) {
  shown_ = Collect();
  scene_->Draw(shown_);
  // Long enough for the cache to look for textures to release several times.
  for (int frame = 0; frame < 200; ++frame) {
    cards_[0]->transform().set_position({-0.35f + 0.005f * float(frame), -1.0f, 0.0f});
    h.step();
    DrawList next = Collect();
    scene_->DrawChanges(shown_, next);
    shown_ = std::move(next);
  }
  ExpectChangesMatchAWholeDraw("after 200 frames of a sliding card");
}

TEST_F(SceneRendererTest, ASmallChangeRedrawsASmallPartOfTheArea) {
  shown_ = Collect();
  scene_->Draw(shown_);
  EXPECT_EQ(scene_->last_share(), 1.0f);
  // Images not decoded ahead are stretched at first and drawn at their own sizes next time.
  for (int pass = 0; pass < 3 && scene_->wants_redraw(); ++pass) {
    DrawList same = Collect();
    scene_->DrawChanges(shown_, same);
    shown_ = std::move(same);
  }
  EXPECT_FALSE(scene_->wants_redraw());
  label_->set_text("1,010");
  h.step();
  DrawList next = Collect();
  scene_->DrawChanges(shown_, next);
  EXPECT_LT(scene_->last_share(), 0.25f);
  EXPECT_GT(scene_->last_share(), 0.0f);
}

}  // namespace
}  // namespace engine::sdl
