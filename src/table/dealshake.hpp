// The deal button's shake, which marks a shake that ended with a bet on the table.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class dealshake : public engine::Behaviour {
 public:
  static engine::Ref<dealshake> Instance;

  int shakecount = 0;

  void Awake() override;
  void dealbtnShake();
  void DealCheck();

 private:
  float stg = 0.2f;
};

}  // namespace velmora
