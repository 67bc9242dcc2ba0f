// The side bet: an optional extra stake with controls of its own. Switched on, its spot adds the
// stake to the table's main bet, and the stake is then won, pushed or lost with the main hand;
// the first tap while it is off explains it in a popup. A separate check counts spades.
#pragma once

#include <cstdint>

#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class sidebet : public engine::InstanceBehaviour<sidebet> {
 public:
  enum class Status { popup = 0, betting = 1 };

  engine::Ref<engine::Label> sideBetText;  // "$" and the stake while on, "?" once switched off
  engine::Ref<engine::Label> sideBetWinMoneyText;
  int32_t sidebetmoney = 0;  // the stake
  int sideBetcheckCount = 0;
  engine::Ref<engine::SpriteRenderer> sideBetSprite;  // the chip on the spot
  bool sidebetting = false;                           // switched on
  bool sidebetComplete = false;                       // the stake of this switch-on is on the table
  engine::Ref<engine::GameObject> popUpinfo;
  Status status = Status::popup;
  int sidebetRule = 0;

  void Start() override;

  void sideBetActive();
  void sideBetting();
  void sideBetAutoBet();
  void infoPopup();
  void popUpDeactivate();
  void sideBetDeActive();
  void sideBetResult() {}
  void SideBetRestart() {}
  void sidebetInit();
  void sideBetCheck();
  void sidebetoff();

 private:
  void PlaceStake();
  // Gives back what it staked, while that stake is still the one on the table.
  void ReturnStake();
  void ClearSprite();

  // What the side bet put into the main bet, and into which of the table's stakes.
  int32_t staked_ = 0;
  uint64_t staked_round_ = 0;
};

}  // namespace velmora
