// The title menu of the menu scene, its first screen: at start-up it shows or skips the title
// screen, signs in to the game services, grants the starting balance on the very first launch
// and, when the player left a table for the box room, opens the room at once. Its buttons start
// play, offer a rewarded video for free chips, open the leaderboards and sign in again; the
// cloud-save tests, the test scene and the store reset are developer tools.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class Menu : public engine::InstanceBehaviour<Menu> {
 public:
  static constexpr int32_t kStartingChips = 1000;
  static constexpr int32_t kResetChips = 1123;  // RateBtn
  static constexpr char kCloudSave[] = "mysave";

  std::vector<engine::Ref<engine::GameObject>> screens;  // entry 0 is the main screen
  engine::Ref<engine::Label> balanceText;
  int32_t getMoney = 0;
  engine::Ref<engine::GameObject> canvasintro;  // the title screen
  engine::Ref<engine::GameObject> stageUnlock2;
  engine::Ref<engine::GameObject> stageUnlock3;

  void Start() override;
  void Update() override;

  // Shows the balance the player has now: the lobby's copy, which free chips and the lobby's
  // video may have raised since start-up.
  void UpdateMoney();
  void OpenScreen(int id);
  void PlayBtn();
  void GetFreeMoney();
  void RankingBtn(int id);
  void LoginBtn(int id);
  void GameCenterLogin();
  void SaveBtn(int id);
  void LoadBtn(int id);
  void TestScene(int id);
  void RateBtn();
  void CasinoUnlock();
  void BoxUIOpen() {}

 private:
  bool Developer(const char* what) const;
};

}  // namespace velmora
