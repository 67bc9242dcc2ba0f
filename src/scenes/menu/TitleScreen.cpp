// The title screen over the lobby: the logo, the balance, PLAY, the free-chips video, the
// leaderboards and the sign-in; with --dev a row of developer tools (cloud save and load, the
// test scene, the store reset and the platform sign-in).
#include <array>
#include <functional>

#include "lobby/Menu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui/label.hpp"
#include "scenes/menu/MenuLayout.hpp"

namespace velmora::menu_layout {

using kit::On;

namespace {

void BuildMainButtons(const MenuScreens& s, kit::GameObject* screen) {
  kit::SceneKit& b = s.kit;
  Menu& menu = s.menu;
  b.ArtButton("PlayBtn", screen, {0, 150}, {620, 170}, "PLAY", On(&menu, &Menu::PlayBtn),
              "btn_green");
  b.ArtButton("FreeChipsVideo", screen, {0, -50}, {620, 130}, "FREE CHIPS  +700",
              On(&menu, &Menu::GetFreeMoney), "btn_gold", kOnGold);
  b.ArtButton("RankingBtn", screen, {-160, -230}, {300, 120}, "RANKING",
              On(&menu, &Menu::RankingBtn, 0), "btn_blue");
  b.ArtButton("LoginBtn", screen, {160, -230}, {300, 120}, "LOGIN", On(&menu, &Menu::LoginBtn, 0),
              "btn_blue");
}

// Tools that write cloud saves, open test screens or wipe the store: never there for a player.
void BuildDeveloperRow(const MenuScreens& s, kit::GameObject* screen) {
  kit::SceneKit& b = s.kit;
  Menu& menu = s.menu;
  struct Tool {
    const char* name;
    const char* caption;
    std::function<void()> action;
  };
  const std::array<Tool, 5> tools{{
      {"SaveBtn", "SAVE", On(&menu, &Menu::SaveBtn, 0)},
      {"LoadBtn", "LOAD", On(&menu, &Menu::LoadBtn, 0)},
      {"TestSceneBtn", "TEST", On(&menu, &Menu::TestScene, 0)},
      {"RateBtn", "RESET", On(&menu, &Menu::RateBtn)},
      {"GameCenterLogin", "SOCIAL", On(&menu, &Menu::GameCenterLogin)},
  }};
  float x = -420.0f;
  for (const Tool& tool : tools) {
    b.ArtButton(tool.name, screen, {x, -400}, {195, 90}, tool.caption, tool.action, "btn_gray")
        ->GetComponentInChildren<engine::Label>()
        ->set_font_size(30.0f);
    x += 210.0f;
  }
}

}  // namespace

void BuildTitleScreen(const MenuScreens& s) {
  kit::SceneKit& b = s.kit;
  kit::GameObject* intro = &s.canvasintro;
  b.Picture("TitleBackground", intro, {0, 0}, {kit::kCanvasWidth, kit::kCanvasHeight}, "title_bg");
  b.Picture("TitleLogo", intro, {0, 830}, {1000, 440}, "logo");
  kit::GameObject* plate =
      b.Picture("TitleBalancePlate", intro, {0, 430}, {640, 110}, "panel", {1, 1, 1, 0.92f});
  b.Picture("TitleBalanceCoin", plate, {-260, 0}, {70, 70}, "coin");
  s.menu.balanceText = b.Text("TitleBalanceText", plate, {30, 0}, {480, 90}, "", 56.0f, kit::kGold);
  s.menu.balanceText->set_bold(true);

  kit::GameObject* main_screen = b.Ui("MainScreen", intro, {0, 0}, {0, 0});
  main_screen->rect_transform()->StretchToParent();
  s.menu.screens.push_back(main_screen);
  BuildMainButtons(s, main_screen);
  if (b.engine().application().developer_mode())
    BuildDeveloperRow(s, main_screen);
}

}  // namespace velmora::menu_layout
