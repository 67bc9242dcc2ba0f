// The deal button's shake, which marks a shake that ended with a bet on the table.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class dealshake : public engine::InstanceBehaviour<dealshake> {
 public:
  int shakecount = 0;

  void dealbtnShake();
  void DealCheck();

 private:
  float stg = 0.2f;
};

}  // namespace velmora
