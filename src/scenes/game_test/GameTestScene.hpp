// The table scene "GameTest": a casino table for a 9:22 portrait screen.
//
// Space. The world camera is orthographic with a half-height of 5 units, so the screen shows
// 10 x 4.09 world units and the table's world slots (cards at (-0.35, -1) .. (-0.05, 2.5), split
// hands at x -1 and 1.5, chip trays at y +-10 off screen) fit. The UI canvas "Canvas" has the
// reference size 1080 x 2640 and is scaled so that one canvas unit is 10/2640 world units (264
// canvas units per world unit); its children's world positions therefore agree with the cards'.
// Bet spots, chips and the table background are world sprites under the canvas, sorted below
// the cards; labels, buttons and panels are canvas graphics.
//
// Layout, top to bottom (canvas map with the room kept for later screens in TableLayout.hpp):
// the back button, balance, music, effects and count buttons; the shoe and its counter; the
// dealer's portrait (StartinfoUI), the dealer's cards and total; the felt's lettering; the result
// lines and notices; the player's cards with their totals; the bet circle; the chip rack, the
// auto toggle and the betting or action bar at the bottom, in the table's colour. Popups
// (insurance, the card count with the true count, statistics) sit in the middle, hidden.
//
// Object names tests can find: "Game" (the controller), "Canvas", "BackBtn", the chip buttons
// "chip0".."chip4" under "chipParent", "Clear", "LastBet", "x2", "Deal" (in "BetPanel"), "Hit",
// "Stay", "Double", "Split", "SurrenderBtn" (in "ActionPanel"), "Auto" with "AutoOff"/"AutoOn",
// "Insure" and "Dont" (in "InsurePanels"), "BGM", "SFX", "CardCount", "CountClose" (in
// "countingpopup", with "CardCountingText"), the box alert "BoxGetAlert" with its "boximage" and
// button "BoxAlertOpen", the box-tier popup "PopupController", and the labels and objects by their
// field names on Game ("myMoneyText", "betText", "ResultText", "carddeckCountText", "betSprite",
// "myScoreBoard", ...).
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr char kGameTestScene[] = "GameTest";
inline constexpr int kGameTestBuildIndex = 2;

void BuildGameTestScene(engine::Engine& engine);

}  // namespace velmora
