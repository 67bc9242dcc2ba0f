// The carousel of the three tables: one casino card per element with its glow (the lobby's
// highlight), its lock cover with the level it opens at, and its "new" badge; arrows either
// side and a dot per table under it. A drag swipes between the tables.
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "lobby/CasinoUnlock.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/StageScroller.hpp"
#include "lobby/buttonhandlr.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/snap_carousel.hpp"
#include "scenes/menu/MenuLayout.hpp"

namespace velmora::menu_layout {

using kit::Color;
using kit::On;

namespace {

constexpr float kCarouselY = 330.0f;
// As wide as the canvas, so the viewport shows one table at a time. The same width is handed to
// the carousel as its element width.
constexpr kit::Vec2 kElementSize{kit::kCanvasWidth, 600};
// Shared by the card and its lock cover, so the cover lies exactly over the art.
constexpr kit::Vec2 kCardSize{840, 480};
constexpr float kDotsY = -30.0f;
constexpr float kDotSpacing = 70.0f;

struct CasinoLook {
  const char* button;
  const char* art;
  // A pointer to member, bound in CasinoCard to the handler on that same card.
  void (buttonhandlr::*enter)();
  int gate;  // 1: always open
};

// The order matters: the index sets a table's place in the carousel, the numbers in its object
// names and which Lobby fields receive its cover and badge. The loops below count to a literal 3
// and have to change together with this array.
constexpr std::array<CasinoLook, 3> kCasinos{{
    {"CasinoSingapore", "casino_singapore", &buttonhandlr::scaleupSinga, 1},
    {"CasinoMacao", "casino_macao", &buttonhandlr::scaleupMacao, Lobby::kMacaoLevel},
    {"CasinoVegas", "casino_vegas", &buttonhandlr::scaleupVegas, Lobby::kVegasLevel},
}};

// The cover takes the touch too: a locked table's button still answers with its click.
kit::GameObject* LockCover(kit::SceneKit& b, kit::GameObject* card, int index, int gate) {
  kit::GameObject* cover =
      b.Picture("unlock" + std::to_string(index + 1), card, {0, 0}, kCardSize, "casino_cover");
  // With the raycast target off, a touch on the cover goes through to the card's button, so the
  // press still reaches the card's handler while the cover is showing.
  cover->GetComponent<engine::Image>()->set_raycast_target(false);
  b.Text("UnlockLevel" + std::to_string(index + 1), cover, {0, 197}, {600, 56},
         "UNLOCKS AT LEVEL " + std::to_string(gate), 38.0f, kit::kGold)
      ->set_bold(true);
  return cover;
}

// Builds one element in layers, back to front: the glow, the card, then the cover and badge as
// children of the card. The glow is 920 x 560 behind a card of 840 x 480, which leaves a rim of 40
// on each side.
kit::GameObject* CasinoCard(const MenuScreens& s, kit::GameObject* content, int index) {
  kit::SceneKit& b = s.kit;
  const CasinoLook& look = kCasinos[static_cast<size_t>(index)];
  kit::GameObject* element = b.Ui("Casino" + std::to_string(index), content, {0, 0}, kElementSize);
  kit::GameObject* glow =
      b.Picture("stageLine" + std::to_string(index), element, {0, 0}, {920, 560}, "card_glow");
  glow->GetComponent<engine::Image>()->set_raycast_target(false);
  // Appended as the cards are built, so the glows follow the order of the tables.
  s.lobby.stageLine.push_back(glow);
  // Made with an empty callback because the handler it should call is a component of this very
  // object and can only be added once the card exists. The listener follows below.
  kit::GameObject* card = b.Button(look.button, element, {0, 0}, kCardSize, "", {}, Color::White());
  card->GetComponent<engine::Image>()->set_sprite(b.engine().resources().LoadSprite(look.art));
  auto* handler = card->AddComponent<buttonhandlr>();
  auto* button = card->GetComponent<engine::Button>();
  button->AddListener(On(handler, look.enter));
  button->on_press = On(handler, &buttonhandlr::buttondown);
  button->on_release = On(handler, &buttonhandlr::buttonup);
  // A gate of 1 gets neither cover nor badge, so the first table leaves no pointers in the lobby.
  if (look.gate > 1) {
    kit::GameObject* cover = LockCover(b, card, index, look.gate);
    kit::GameObject* badge =
        b.Picture("New" + std::to_string(index + 1), card, {345, 215}, {150, 72}, "badge_new");
    badge->GetComponent<engine::Image>()->set_raycast_target(false);
    // Index 1 fills the fields ending in 2, and the other gated table those ending in 3, matching
    // the one-based names of the objects.
    if (index == 1) {
      s.lobby.unlock2 = cover;
      s.lobby.New2 = badge;
    } else {
      s.lobby.unlock3 = cover;
      s.lobby.New3 = badge;
    }
  }
  return card;
}

void BuildDots(const MenuScreens& s, StageScroller& scroller) {
  for (int i = 0; i < 3; ++i) {
    // Centres the row on the middle dot: i = 0, 1, 2 gives x = -70, 0, 70.
    const kit::Vec2 at{(static_cast<float>(i) - 1.0f) * kDotSpacing, kDotsY};
    // The faint dot stays in place under the lit one. Only the lit dots go to the scroller, in
    // table order, so hiding one uncovers its faint twin.
    s.kit.Picture("Dot" + std::to_string(i), &s.canvaslobby, at, {36, 36}, "dot", {1, 1, 1, 0.35f});
    scroller.dots.push_back(
        s.kit.Picture("DotLit" + std::to_string(i), &s.canvaslobby, at, {36, 36}, "dot"));
  }
}

// `side` is -1 or 1 and gives both the place and the picture: x = 490 * side, so with a width of
// 80 the right arrow spans 450..530, clear of the card's edge at 420 and inside the canvas edge at
// 540. The button itself is transparent, and the child picture is what shows.
void Arrow(const MenuScreens& s, const char* name, int side, std::function<void()> step) {
  kit::GameObject* arrow =
      s.kit.Button(name, &s.canvaslobby, {490.0f * static_cast<float>(side), kCarouselY}, {80, 116},
                   "", std::move(step), Color::Clear());
  s.kit.Picture(std::string(name) + "Arrow", arrow, {0, 0}, {80, 116},
                side < 0 ? "arrow_left" : "arrow_right");
}

}  // namespace

void BuildCasinoCarousel(const MenuScreens& s) {
  kit::SceneKit& b = s.kit;
  b.Text("SelectTitle", &s.canvaslobby, {0, 860}, {1000, 110}, "SELECT YOUR TABLE", 76.0f,
         kit::kGold)
      ->set_bold(true);
  kit::GameObject* viewport =
      b.Panel("StageScroller", &s.canvaslobby, {0, kCarouselY}, kElementSize, Color::Clear());
  kit::GameObject* content = b.Ui("StageContent", viewport, {0, 0}, kElementSize);
  auto* carousel = viewport->AddComponent<engine::SnapCarousel>();
  carousel->content = content;
  carousel->element_width = kElementSize.x;
  // All elements are created at {0, 0}; nothing here spreads them out by index.
  for (int index = 0; index < 3; ++index)
    CasinoCard(s, content, index);

  auto* scroller = viewport->AddComponent<StageScroller>();
  scroller->carousel = carousel;
  BuildDots(s, *scroller);
  // Made after the viewport, which spans the full width, so the arrows lie over it. They call the
  // scroller, which therefore has to exist first.
  Arrow(s, "StagePrevious", -1, On(scroller, &StageScroller::Previous));
  Arrow(s, "StageNext", 1, On(scroller, &StageScroller::Next));

  // Copies the covers from the lobby, so this must come after the loop, where CasinoCard sets
  // them.
  auto* marks = viewport->AddComponent<CasinoUnlock>();
  marks->stageUnlock2 = s.lobby.unlock2;
  marks->stageUnlock3 = s.lobby.unlock3;
}

}  // namespace velmora::menu_layout
