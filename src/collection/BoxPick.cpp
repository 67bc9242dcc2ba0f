/*
 * Rolls for a box after a hand, keeps the three counts in memory and writes them to the preference
 * store on a win. BoxPickSelect maps the popup's choice to one of three roll methods, which test
 * the tiers in rising order and stop at the first win. Start has to load the counts before any
 * roll, since every store writes all three.
 */
#include "collection/BoxPick.hpp"

#include <string>

#include "collection/PopupController.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "shared/chip_amount.hpp"
#include "shared/pref_keys.hpp"

namespace velmora {
namespace {

// Indexed by tier minus 1, so the order has to match the tiers in Count.
constexpr const char* kCountKeys[] = {keys::kBox1Remaining, keys::kBox2Remaining,
                                      keys::kBox3Remaining};

}  // namespace

void BoxPick::Start() {
  engine::PreferenceStore& prefs = engine().prefs();
  box1Remaining = prefs.GetInt(keys::kBox1Remaining, 0);
  box2Remaining = prefs.GetInt(keys::kBox2Remaining, 0);
  box3Remaining = prefs.GetInt(keys::kBox3Remaining, 0);
  auto_ = 0.1f;
  LogCounts(3);
}

void BoxPick::BoxPickSelect() {
  if (!popupcontroller.Check("BoxPick.popupcontroller"))
    return;
  const int choice = popupcontroller->activeImageIndex;
  engine::Log::Info("activeImageIndex " + std::to_string(choice));
  switch (choice) {
    case 1:
      RewardPick1();
      break;
    case 2:
      RewardPick2();
      break;
    case 3:
      RewardPick3();
      break;
    default:
      break;
  }
}

int BoxPick::Roll() {
  return engine().random().Range(1, MaxRate);
}

void BoxPick::RewardPick1() {
  box1pick = Roll();
  engine::Log::Info("box1 rate " + std::to_string(box1pick));
  // The rate itself still wins: a roll of 8 takes the box, a 9 returns with nothing counted or
  // stored.
  if (box1pick > box1rate)
    return;
  Win(1);
  LogCount(1);
  BoxSave();
}

// Both rolls are drawn before either is tested, so each call takes two numbers from the random
// stream whatever the result. With rolls of 12 and 20, 12 misses the rate of 8 and 20 is within
// 70, so tier 2 is won.
void BoxPick::RewardPick2() {
  box1pick = Roll();
  box2pick = Roll();
  engine::Log::Info("box1 rate " + std::to_string(box1pick));
  engine::Log::Info("box2 rate " + std::to_string(box2pick));
  if (box1pick <= box1rate) {
    AfterWin(1);
  } else if (box2pick <= box2rate) {
    AfterWin(2);
  } else {
    engine::Log::Info("Get Nothing");
    LogCounts(2);
  }
}

void BoxPick::RewardPick3() {
  box1pick = Roll();
  box2pick = Roll();
  box3pick = Roll();
  engine::Log::Info("box1 rate " + std::to_string(box1pick));
  engine::Log::Info("box2 rate " + std::to_string(box2pick));
  engine::Log::Info("box3 rate " + std::to_string(box3pick));
  if (box1pick <= box1rate) {
    AfterWin(1);
  } else if (box2pick <= box2rate) {
    AfterWin(2);
  } else if (box3pick <= box3rate) {
    AfterWin(3);
  } else {
    engine::Log::Info("Get Nothing");
    LogCounts(3);
  }
}

// Changes memory only; the caller has to save afterwards or the new box is not in the store.
void BoxPick::Win(int tier) {
  engine::Log::Info("Get Box" + std::to_string(tier));
  Boxnumber = tier;
  int32_t& count = Count(tier);
  count = SaturatingAdd(count, 1);
}

// Returns a reference so that Win can change the field in place. Any tier other than 1 or 2 lands
// on the third count, so callers have to keep to 1 to 3.
int32_t& BoxPick::Count(int tier) {
  return tier == 1 ? box1Remaining : tier == 2 ? box2Remaining : box3Remaining;
}

void BoxPick::LogCount(int tier) {
  engine::Log::Info(std::string(kCountKeys[tier - 1]) + " " + std::to_string(Count(tier)));
}

void BoxPick::AfterWin(int tier) {
  Win(tier);
  LogCount(tier);
  BoxSave();
  StoreCounts();
}

void BoxPick::BoxSave() {
  StoreCounts();
  engine::Log::Info("Save Complete");
}

// Writes all three counts even when one changed. Called before Start has loaded them, it would
// replace the stored counts with the fields' initial zeros.
void BoxPick::StoreCounts() {
  engine::PreferenceStore& prefs = engine().prefs();
  prefs.SetInt(keys::kBox1Remaining, box1Remaining);
  prefs.SetInt(keys::kBox2Remaining, box2Remaining);
  prefs.SetInt(keys::kBox3Remaining, box3Remaining);
}

void BoxPick::LogCounts(int tiers) {
  for (int tier = 1; tier <= tiers; ++tier)
    LogCount(tier);
}

}  // namespace velmora
