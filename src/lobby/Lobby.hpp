// The casino lobby of the menu scene: its own copy of the balance, the lock covers and "new"
// badges of the three tables, the highlighted table, and the casino entries that check the
// level gate, store the stage and the balance and open the table. It also opens the box room,
// goes back to the title screen, pays the lobby's rewarded-ad chips and counts its balance up.
//
// It sits on the lobby's screen, so every time that screen shows again (back from the box room)
// it reloads the stored balance.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class Lobby : public engine::InstanceBehaviour<Lobby> {
 public:
  static constexpr int32_t kAdReward = 700;
  static constexpr int32_t kDeveloperChips = 1000;  // ADS()
  // The level each table opens at: Singapore, Macao, Vegas.
  static constexpr int kMacaoLevel = 2;
  static constexpr int kVegasLevel = 5;

  engine::Ref<engine::Label> balanceText;
  engine::Ref<engine::Label> Alert;         // rich text; a scene reference nothing writes
  engine::Ref<engine::GameObject> unlock2;  // lock cover of Macao
  engine::Ref<engine::GameObject> unlock3;  // lock cover of Vegas
  engine::Ref<engine::GameObject> New2;     // "new" badge of Macao
  engine::Ref<engine::GameObject> New3;     // "new" badge of Vegas
  int islevel2 = 0;
  int islevel5 = 0;
  int level = 1;
  int32_t getMoney = 0;  // the lobby's copy of the balance
  engine::Ref<engine::GameObject> particle;
  engine::Ref<engine::GameObject> particleTarget;
  engine::Ref<engine::GameObject> coinmoveparticle2;
  engine::Ref<engine::GameObject> constraintparticle;
  engine::Ref<engine::GameObject> canvaslobby;
  engine::Ref<engine::GameObject> canvasintro;
  engine::Ref<engine::GameObject> canvasbox;
  std::vector<engine::Ref<engine::GameObject>> stageLine;  // one highlight per stage

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  // A claim or a reward not yet handed over is not lost when the window closes in the lobby.
  void OnApplicationQuit() override;

  void UpdateMoney();
  void stageLineOn(int stage);

  void singapore();
  void Macao();
  void Vegas();

  void BoxUIOpen();
  void BackBtn();

  void chipupdate(int currentScore, int targetScore, float waittime);
  void ParticleSetON();
  void _ParticleSetOFF(int id);

  void ShowRewardVideo();
  void AdsRewards0();

  void ADS();
  void SetResolution();
  void BoxScene() {}

 private:
  struct Casino {
    int gate;
    int stage;
    const char* notice_key;  // null for Singapore
    engine::Ref<engine::GameObject> Lobby::*badge;
    int Lobby::*notice;
    const char* event;
    const char* parameter;
  };

  void EnterCasino(const Casino& casino);
  void SeeNotice(const Casino& casino);
  void ShowLocks();
  void StoreMoney();
  void ShowParticles(bool shown);
  engine::Routine ParticleSetOFF(int id);
};

}  // namespace velmora
