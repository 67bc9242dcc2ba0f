/*
 * Assembles the menu scene in one pass: sprites, camera, music and services first, then one canvas
 * with three stretched screens, which the region builders fill. A MenuScreens bundle of references
 * carries the screens and the two controllers to the builders, which write the widgets they make
 * back into the controllers.
 */
#include "scenes/menu/MenuScene.hpp"

#include "audio/CreateAudioManager.hpp"
#include "lobby/Lobby.hpp"
#include "lobby/Menu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "scenes/menu/CollectionLayout.hpp"
#include "scenes/menu/MenuLayout.hpp"
#include "scenes/menu/MenuServices.hpp"

namespace velmora {
namespace {

constexpr char kDontDestroy[] = "DontDestroy";

kit::GameObject* Screen(kit::SceneKit& kit, const char* name, kit::GameObject* canvas) {
  kit::GameObject* screen = kit.Ui(name, canvas, {0, 0}, {0, 0});
  screen->rect_transform()->StretchToParent();
  return screen;
}

// Kept across loads by the lobby; a second one would pile up with every visit.
void EnsureDontDestroyRoot(engine::Engine& engine) {
  // Matches by name among the root objects and stops at the first hit.
  for (const auto& root : engine.roots()) {
    if (root->name() == kDontDestroy)
      return;
  }
  engine.CreateObject(kDontDestroy);
}

}  // namespace

void BuildMenuScene(engine::Engine& engine) {
  menu_layout::RegisterMenuSprites(engine.resources());
  engine.screen().set_camera_orthographic_size(kit::kCameraHalfHeight);
  // An audio manager that already exists is kept and only switched to the menu's music.
  if (AudioManager::Inst() == nullptr) {
    CreateAudioManager(engine, kMenuMusic);
  } else {
    PlaySceneMusic(engine, kMenuMusic);
  }
  BuildMenuServices(engine);
  EnsureDontDestroyRoot(engine);

  kit::SceneKit kit(engine);
  kit::GameObject* canvas = kit.Canvas("Canvas");
  // Creation order is drawing order: the title lies over the lobby, and the box room over both.
  kit::GameObject* canvaslobby = Screen(kit, "canvaslobby", canvas);
  kit::GameObject* canvasintro = Screen(kit, "canvasintro", canvas);
  kit::GameObject* canvasbox = Screen(kit, "canvasbox", canvas);
  Lobby& lobby = *canvaslobby->AddComponent<Lobby>();
  Menu& menu = *engine.CreateObject("Menu")->AddComponent<Menu>();
  lobby.canvaslobby = canvaslobby;
  lobby.canvasintro = canvasintro;
  lobby.canvasbox = canvasbox;
  menu.canvasintro = canvasintro;

  const menu_layout::MenuScreens screens{kit, *canvaslobby, *canvasintro, *canvasbox, lobby, menu};
  menu_layout::BuildLobbyScreen(screens);
  menu_layout::BuildCasinoCarousel(screens);
  menu_layout::BuildTitleScreen(screens);
  // Hidden before it is filled, so the components BuildBoxRoom adds first wake when the lobby
  // opens the room.
  canvasbox->SetActive(false);
  collection_layout::BuildBoxRoom(kit, *canvasbox, canvaslobby);
}

}  // namespace velmora
