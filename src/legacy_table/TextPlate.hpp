// A dark plate behind one of the table's notices: it shows only while the notice shows text, so
// results and busts stay readable over the printed felt and the felt shows between hands.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class TextPlate : public engine::Behaviour {
 public:
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Image> plate;

  void LateUpdate() override;
};

}  // namespace velmora
