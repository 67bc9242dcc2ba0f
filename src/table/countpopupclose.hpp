// The card-count popup's close button.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class countpopupclose : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Cardcountpopup;

  void close() {
    // Closing only deactivates the popup object, so it still exists and can be shown again; when
    // the check fails, nothing is touched.
    if (Cardcountpopup.Check("countpopupclose: Cardcountpopup"))
      Cardcountpopup->SetActive(false);
  }
};

}  // namespace velmora
