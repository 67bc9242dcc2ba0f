// The regions of the table scene, each built by its own function over the shared canvas.
// BuildGameTestScene calls them top to bottom; later screens that live at the table add a region
// of their own here.
//
// Canvas map (1080 x 2640, origin at the centre, y up), with the room kept for what comes next:
//   y 1170..1270  back, balance (x -400..-20), [mission button: x 0..160], music, effects, count
//   y 1055..1150  [level label and gauge: x -520..-200], the shoe and its counter (x 200..520)
//   y  870..1130  the dealer's portrait (x -130..130); the ladder's dealer name (x -400..-150)
//                 and bankroll (x 150..520), y 875..1035
//   y  560..800   the dealer's cards (world y 2.5), the dealer's total left of them
//   y  705..865   the box alert, sliding in to x -505..-325 (at x -630 it is off the window)
//   y  250..540   the felt's lettering while playing (563..853 while betting)
//   y -110..210   result lines, the natural banner, "Shuffling...", the insurance offer
//   y -389..-139  the player's cards (world y -1) with their totals left of them
//   y -635..-415  the bet circle with the chip and stake (-322..-102 while betting); the
//                 side-bet spot beside it (x -465..-265) with its switches below (x -530..-238)
//   y  -905..-815 the ad strip and the auto toggle while betting (the strip takes the rack's
//                 place while the rack is away: the felt's name lies here after a rebet)
//   y -1085..-915 the chip rack; y -1280..-1120 the betting or action bar
#pragma once

#include <string_view>

#include "platform/engine/engine.hpp"
#include "scenes/kit/SceneKit.hpp"

namespace velmora {

class Game;
class MissionManager;
class MissionUi;
class levelManager;
class missionTimer;

namespace table_layout {

// Chips and bet spots are drawn this large in canvas units (about 66 canvas units wide).
inline constexpr float kChipScale = 66.51075f;

// The caption of the table's interstitial button: a plain ad, which pays nothing.
inline constexpr char kPlainAdCaption[] = "No-reward ad";

// The chip rack's middle, where the chips wait while betting.
inline constexpr float kChipRackY = -1000.0f;

// The casino's name printed on the felt below the bet circle, with its rules and corner marks:
// its centre relative to the felt's and its size, in canvas units. It moves with the felt, so
// nothing that stays on screen between hands may sit where either of its two places is.
inline constexpr kit::Vec2 kFeltNameOffset{0, -674};
inline constexpr kit::Vec2 kFeltNameSize{652, 132};

struct TableScene {
  kit::SceneKit& kit;
  Game& game;
  kit::GameObject& canvas;
  int stage;  // the stored table, for the looks that differ between tables
};

// Every sprite the table asks for by name.
void RegisterTableSprites(engine::Resources& resources);
engine::Prefab CardPrefab();
engine::Prefab ChipPrefab();

// Captions on the art's gold button face.
inline const kit::Color kOnGold{0.23f, 0.14f, 0.02f, 1.0f};

// Draws a kit button with one of the art's faces ("btn_green", ...) and a bold caption.
void Face(const TableScene& scene, kit::GameObject* button, std::string_view face,
          kit::Color caption = kit::kCream);

void BuildFelt(const TableScene& scene);
void BuildTopBar(const TableScene& scene);
void BuildDealerArea(const TableScene& scene);
void BuildNotices(const TableScene& scene);
void BuildPlayerArea(const TableScene& scene);
void BuildChipRack(const TableScene& scene);
void BuildControlPanels(const TableScene& scene);
void BuildEffects(const TableScene& scene);
void BuildBoxDrop(const TableScene& scene);
void BuildPopups(const TableScene& scene);
void BuildServicesArea(const TableScene& scene);
// The dealer ladder: the dealer's name and bankroll beside the portrait, the control that calls
// in the next dealer when the bankroll is gone, and the popup that shows the new dealer.
void BuildDealerLadder(const TableScene& scene);
// The side bet: its spot beside the bet circle, moving with the felt, its on, auto and off
// switches, and the popup that explains it.
void BuildSideBet(const TableScene& scene);
// The statistics popup and its button; the popup switcher.
void BuildStatisticsPopup(const TableScene& scene);
// Moves the top bar's two rows into a frame pinned under the screen's notch, if it has one.
void FitTopBarToSafeArea(const TableScene& scene);

// Levels, missions and the mission period at the table. Their components are created before the
// table's controller, so that they start before it: the table's start-up restores a complete
// mission step, which the ladder's own start would clear again.
struct Progression {
  levelManager& levels;
  MissionManager& missions;
  MissionUi& mission_ui;
  missionTimer& timer;
};
Progression CreateProgression(engine::Engine& engine);
// The level badge and gauge, the mission button and countdown, and over everything the level
// reward popup, the mission popup, the bubbles and the claim effects.
void BuildProgression(const TableScene& scene, const Progression& progression);
// Each popup that stops play (statistics, level reward, missions) goes over everything built
// before, with a dimmed backdrop under it that shows and fades with it. Called after every other
// region.
void BuildPopupBackdrops(const TableScene& scene, const Progression& progression);

}  // namespace table_layout
}  // namespace velmora
