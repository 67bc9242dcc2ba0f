// The practice table's two scenes.
//
// "Game" (build index 3): the practice table of Game2 for a 9:22 portrait screen. Its camera
// shows 12 world units of height (half-height 6) so that the table's wide split positions and
// their fanned cards stay on screen; the canvas "Canvas" (1080 x 2640) is scaled to match, so a
// canvas unit is 12/2640 world units. No path of the game leads here: only `velmora --scene Game`
// opens it.
//
// Layout, top to bottom: the back button, balance and mission button, the level and experience;
// the dealer's total and cards; the result lines, each on a dark plate shown only with its text,
// over the printed felt; the player's cards with the totals under each hand, the bet chip on the
// printed circle and the stakes; the chip row, the auto toggle and the betting or action panel at
// the bottom. The insurance offer, the no-money popup and the mission panel sit in the middle,
// hidden. The table sends split hand 1's "BUST" to world (3, 5) only where the camera shows it
// whole; this camera shows x from -2.45 to 2.45 only, so the notice stays over hand 1, where the
// player looks.
//
// Object names tests can find: "Game2" (the controller), "Canvas", "BackBtn", "chip0".."chip4"
// under "chipParent", "Clear", "LastBet", "x2", "Deal" (in "BetPanel"), "Hit", "Stay",
// "Double", "Split" (in "ActionPanel"), "Auto" with "AutoOff"/"AutoOn", "Insure" and "Dont"
// (in "InsurePanels"), "PopUpX" and "PopUpClaim" (in "noMoneyPop"), "MissionButton0",
// "MissionButton1", "MissionClose" (in "missionUi"), and the labels and objects by their field
// names on Game2 ("myMoneyText", "betText", "ResultText", "myScoreBoard", ...).
//
// "Lobby" (build index 4): where the table's back button leads; it hands on to "Menu" at once.
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr char kLegacyGameScene[] = "Game";
inline constexpr int kLegacyGameBuildIndex = 3;
inline constexpr char kLegacyLobbyScene[] = "Lobby";
inline constexpr int kLegacyLobbyBuildIndex = 4;

// World units of half the camera's height in "Game".
inline constexpr float kLegacyCameraHalfHeight = 6.0f;

void BuildLegacyGameScene(engine::Engine& engine);
void BuildLegacyLobbyScene(engine::Engine& engine);

}  // namespace velmora
