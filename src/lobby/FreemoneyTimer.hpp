// The free-chips cooldown of the menu: 50 chips can be claimed, then not again for 20 minutes,
// counted from a start stored in the preference store so that it runs while the game is
// closed. The claim button shows when the chips can be claimed, the countdown otherwise.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"
#include "shared/ticks.hpp"

namespace velmora {

class FreemoneyTimer : public engine::InstanceBehaviour<FreemoneyTimer> {
 public:
  static constexpr int32_t kFreeChips = 50;

  engine::Ref<engine::Label> textmini;
  int _ismissionEnd = 0;                     // never read
  engine::Ref<engine::GameObject> active;    // the claim button
  engine::Ref<engine::GameObject> deactive;  // the countdown
  int isfirsttime = 0;                       // 0 until the first claim

  void Start() override;
  void Update() override;

  void timerCheck();
  void ResetTimer();
  void activeclaim();

 private:
  static constexpr int64_t FreemoneyDuration = 20 * kTicksPerMinute;

  void EndCooldown();
  void Show(const engine::Ref<engine::GameObject>& object, bool shown);

  int64_t FreemoneyStartTime = 0;  // UTC ticks
};

}  // namespace velmora
