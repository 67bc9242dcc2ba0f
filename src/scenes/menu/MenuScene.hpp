// The entry scene "Menu": the title screen `canvasintro` over the casino lobby `canvaslobby`,
// and the box room `canvasbox` over both, hidden until the lobby opens it. The scene also holds
// the ads, analytics and developer components of the menu, and makes the audio manager and the
// "DontDestroy" root when no earlier scene left them.
//
// Object names tests can find: "Menu" (the title menu), "canvasintro" with "PlayBtn",
// "FreeChipsVideo", "RankingBtn", "LoginBtn" and, with --dev only, "SaveBtn", "LoadBtn",
// "TestSceneBtn", "RateBtn", "GameCenterLogin"; "canvaslobby" (with the Lobby) with "BackBtn",
// "balanceText", the casino buttons "CasinoSingapore", "CasinoMacao", "CasinoVegas" in the
// carousel "StageScroller", the lock covers "unlock2"/"unlock3", the badges "New2"/"New3", the
// highlights "stageLine0".."stageLine2", "ShowRewardVideo", "BoxUIOpen", the level label
// "levelText" and the free-chips corner "FreeChipsClaim"/"FreeChipsCountdown"; "canvasbox".
#pragma once

namespace engine {
class Engine;
}

namespace velmora {

inline constexpr char kMenuScene[] = "Menu";
inline constexpr int kMenuBuildIndex = 0;

void BuildMenuScene(engine::Engine& engine);

}  // namespace velmora
