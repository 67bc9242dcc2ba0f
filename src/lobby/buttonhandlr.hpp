// The press animation of a casino button in the lobby: it sinks while held, and a click pulses
// it once and enters that table.
#pragma once

#include "platform/engine/behaviour.hpp"

namespace velmora {

class Lobby;

class buttonhandlr : public engine::Behaviour {
 public:
  void scaleupSinga();
  void scaleupMacao();
  void scaleupVegas();
  void buttondown();
  void buttonup();

 private:
  void Pulse(void (Lobby::*entry)());
};

}  // namespace velmora
