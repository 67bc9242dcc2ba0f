// The box opening show and the box prototype board that leads to it.
//
// "BoxOpening" (build index 1): a chest drops onto a dark stage, opens with a burst in the
// colour of the cards' rarity and disappears, and the cards the board picked (as many as the
// chest holds) grow into a grid above it, the last first: 3 columns for chests of 3 or 6 cards,
// else 4. In 2D: the chest is a body picture, a lid drawn in three poses and a glow over it,
// worn by a sprite skin and moved by an animator (the original's 3D chest kit cannot be had).
// Layout, top to bottom: the back button; "YOU GOT"; the grid of cards (y 88..752); the counter
// of cards still inside (y -60..80); the chest (y -690..-70); "TAP TO CONTINUE" and "OPEN
// ANOTHER" at the bottom.
//
// "BoxBoard" (build index 6, developer mode only: `velmora --dev --scene BoxBoard`): the
// prototype board that draws puzzle pieces into the store and opens the show. Its board object
// "BoxBoard" (BoxPuchase, boxint) is kept across the load so the show finds the picks.
//
// Object names tests can find: "Show" (UILootBoxSystemDemo), "Chest" (LootBoxDemo, Animator,
// SpriteSkin), "CardCounter", "AchievedCards" (the grid), "TextYouGot", "TextPressContinue",
// "OpenAnother", "BackBtn"; on the board "StartGame", "Grade1", "Grade2", "CheckIGot",
// "BoardCheck", "Vegas", "Macao", "OpenChest", "EaserAll", "PanelClose", "VegasClose",
// "MacaoClose", "PointText", "VegasCountText".
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr char kBoxOpeningScene[] = "BoxOpening";
inline constexpr int kBoxOpeningBuildIndex = 1;
inline constexpr char kBoxBoardScene[] = "BoxBoard";
inline constexpr int kBoxBoardBuildIndex = 6;

// The pieces the board draws: grade 1 are 0 to 4, grade 2 are 5 to 9; one card each.
inline constexpr int kPieceCount = 10;

void BuildBoxOpeningScene(engine::Engine& engine);
void BuildBoxBoardScene(engine::Engine& engine);

}  // namespace velmora
