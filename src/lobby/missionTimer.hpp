// The mission period: 24 hours from a start stored in the preference store, so it goes on while
// the game is closed. It ticks once a second while the table is loaded; when a period ends the
// ladder goes back to its first rung and the next period starts.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"
#include "shared/ticks.hpp"

namespace velmora {

class missionTimer : public engine::InstanceBehaviour<missionTimer> {
 public:
  engine::Ref<engine::Label> text;      // "hh:mm:ss Left"
  engine::Ref<engine::Label> textmini;  // "hh:mm:ss"
  // 1 only makes the first check without a stored start clear it before the period starts.
  int _ismissionEnd = 0;

  void Update() override;

  void timerCheck();
  void ResetTimer();

 private:
  static constexpr int64_t missionDuration = kTicksPerDay;

  void EndPeriod();

  int64_t missionStartTime = 0;  // UTC ticks
};

}  // namespace velmora
