// The table's box rolls: each roll is a uniform integer from 1 to 29 on the game's random
// stream, and a tier is won when its roll is at most the tier's rate. A won box adds one to that
// tier's stored count (the box room's counts of boxes to open).
//
// Nothing in the table calls the rolls: the scene binds them (TableBoxDrop rolls once per hand).
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class PopupController;

class BoxPick : public engine::InstanceBehaviour<BoxPick> {
 public:
  // The tier of the last box won (1 to 3); 0 until one is, and never set back.
  int Boxnumber = 0;
  int32_t box1Remaining = 0;
  int32_t box2Remaining = 0;
  int32_t box3Remaining = 0;
  // Where the tier choice comes from.
  engine::Ref<PopupController> popupcontroller;
  float auto_ = 0.0f;  // set before the first frame; nothing reads it

  // Before the first frame: the stored counts.
  void Start() override;

  // Runs the roll of the popup's chosen tier (1 to 3); any other choice does nothing.
  void BoxPickSelect();
  // Tier 1 with chance 8 in 29, else nothing.
  void RewardPick1();
  // Tier 1, else tier 2, else nothing (with these rates every tier-2 roll wins).
  void RewardPick2();
  // Tier 1, else tier 2, else tier 3, else nothing.
  void RewardPick3();
  // Stores the three counts (the table flushes the store after the hand).
  void BoxSave();

 private:
  int Roll();
  void Win(int tier);
  void StoreCounts();
  int32_t& Count(int tier);  // 1 to 3
  void LogCount(int tier);
  void LogCounts(int tiers);
  void AfterWin(int tier);

  int box1rate = 8;
  int box2rate = 70;
  int box3rate = 50;
  int MaxRate = 30;  // exclusive: rolls run from 1 to 29
  int box1pick = 0;
  int box2pick = 0;
  int box3pick = 0;
};

}  // namespace velmora
