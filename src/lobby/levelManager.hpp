// The level system: turns the experience the table feeds it into levels, keeps the chip rewards
// of the levels passed until the player claims them (once, or twice after a rewarded ad), shows
// the halfway hint and the Macao and Vegas unlock notices, stores "Level" and "XP", and shows the
// level label and the experience gauge.
//
// One lives in the menu (label and gauge only) and one at the table (with the reward popup, the
// bubbles and the claim particle); every scene reference but the label and the gauge may be left
// unset where a scene has no such object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/label.hpp"
#include "platform/engine/ui/slider.hpp"

namespace velmora {

class levelManager : public engine::InstanceBehaviour<levelManager> {
 public:
  // The experience table has one entry per level the player can stand on.
  static constexpr int kLevelCount = 100;

  engine::Ref<engine::Slider> LevelSlider2;
  engine::Ref<engine::Slider> BoxLevelSlider2;  // a scene reference, never read
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> BoxLevelText;  // a scene reference, never read
  engine::Ref<engine::Label> levelpopupText;
  engine::Ref<engine::Label> rewardpopupText;
  bool islevelclaim = false;
  engine::Ref<engine::GameObject> stageunlockspeech;
  engine::Ref<engine::Label> stageunlockspeechtext;
  bool isspeechon = false;
  engine::Ref<engine::GameObject> rewardAlertspeech;
  engine::Ref<engine::Label> rewardAlertspeechText;
  bool rewardAlert = false;
  int Level = 1;
  int xp = 0;
  int currentChips = 0;
  int rewardInChips = 0;
  int totalRewards = 0;
  bool islevelup = false;
  std::vector<int> LevelNxp;
  std::vector<int> RewardNlevel;
  std::vector<int> achievedLevels;
  engine::Ref<engine::GameObject> Levelpopup;
  engine::Ref<engine::GameObject> particle;
  engine::Ref<engine::GameObject> levelUpPopup;  // a scene reference, never read
  engine::Ref<engine::Label> levelUpPopupText;   // a scene reference, never read

  void OnEnable() override { LevelInit(); }
  void Update() override;

  void LevelInit();
  void LevelUIRefrsh();
  void UpdateGauge();
  void GainExperience(int experiencePoints);
  // Called once after every hand; ends a close of the reward popup (see levelpopupclose).
  void LevelRestart();
  void LevelCheck();
  void LevelRewardUI();
  // id 0 pays the unclaimed total once, id 1 twice (after the rewarded ad).
  void LevelClaim(int id);
  void levelpopupclose();
  void touchspeech();
  void touchrewardAlert();
  void ConfirmLevelUp();
  void GrantLevelRewards(int level);

  // Timed steps.
  engine::Routine Diable();
  engine::Routine levelgamerestartcheck();
  engine::Routine particleOff();

 private:
  int StoredLevel() const;
  void BuildTables();
  // The unclaimed levels are kept in the save package so that leaving the table cannot lose
  // them; a stored list is checked against the stored level before it is trusted.
  void RestoreUnclaimedLevels();
  void StoreUnclaimedLevels();
  void OpenClaim();
  void Payout(int32_t amount);
  void ShowHint();
  void RaiseUnlockNotice(const char* key, std::string_view text);
  void Show(const engine::Ref<engine::GameObject>& object, bool active, std::string_view what);

  // Set by a close of the reward popup: the popup waits until the next hand is over.
  bool popup_deferred_ = false;
};

}  // namespace velmora
