// Only what the table calls; the full component comes with its own screen.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class DealerStage : public engine::InstanceBehaviour<DealerStage> {
 public:
  void DealerInit() {}
  void DealerRestart() {}
  void DealerMoneyChange() {}
  void DealerBankrupCheck() {}
};

}  // namespace velmora
