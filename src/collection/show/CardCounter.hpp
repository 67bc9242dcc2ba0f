// The count of cards still inside the chest, on a badge that pops at every change.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace Tarrowin {

class CardCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Label> m_CounterText;

  void UpdateCounter(int i);
};

}  // namespace Tarrowin
