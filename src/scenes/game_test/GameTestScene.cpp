#include "scenes/game_test/GameTestScene.hpp"

#include "audio/CreateAudioManager.hpp"
#include "collection/BoxPick.hpp"
#include "platform/store/preference_store.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "services/AdsManager.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"
#include "table/VoiceDef.hpp"

namespace velmora {

namespace {

// The controller and the components of the other screens that live at the table.
Game& BuildControllers(engine::Engine& engine) {
  kit::GameObject* game_object = engine.CreateObject("Game");
  Game* game = game_object->AddComponent<Game>();
  game_object->AddComponent<VoiceDef>();
  game->cardPrefab = table_layout::CardPrefab();
  game->chipPrefab = table_layout::ChipPrefab();
  engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
  game->boxpick = engine.CreateObject("BoxPick")->AddComponent<BoxPick>();
  return *game;
}

}  // namespace

void BuildGameTestScene(engine::Engine& engine) {
  table_layout::RegisterTableSprites(engine.resources());
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  if (AudioManager::Inst() == nullptr) {
    CreateAudioManager(engine, kTableMusic);
  } else {
    PlaySceneMusic(engine, kTableMusic);
  }
  kit::SceneKit kit(engine);
  const table_layout::Progression progression = table_layout::CreateProgression(engine);
  Game& game = BuildControllers(engine);
  // The controller reads the stage again before its first frame; the scene only takes its looks.
  const int stage = engine.prefs().GetInt(keys::kStage, 0);
  const table_layout::TableScene scene{kit, game, *kit.Canvas("Canvas"), stage};

  // Top to bottom; later regions draw over earlier ones.
  table_layout::BuildFelt(scene);
  table_layout::BuildTopBar(scene);
  table_layout::BuildDealerArea(scene);
  table_layout::BuildNotices(scene);
  table_layout::BuildPlayerArea(scene);
  table_layout::BuildChipRack(scene);
  table_layout::BuildControlPanels(scene);
  table_layout::BuildEffects(scene);
  table_layout::BuildBoxDrop(scene);
  table_layout::BuildPopups(scene);
  table_layout::BuildServicesArea(scene);
  table_layout::BuildDealerLadder(scene);
  table_layout::BuildSideBet(scene);
  table_layout::BuildStatisticsPopup(scene);
  table_layout::BuildProgression(scene, progression);
  table_layout::FitTopBarToSafeArea(scene);
  // Last: the popups that stop play go over everything above.
  table_layout::BuildPopupBackdrops(scene, progression);
}

}  // namespace velmora
