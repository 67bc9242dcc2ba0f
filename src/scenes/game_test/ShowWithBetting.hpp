// Shows an object exactly while the table's betting bar is up: for controls that only make
// sense between hands and would otherwise sit over the felt's lettering during one.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"

namespace velmora::table_layout {

class ShowWithBetting : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> betting_bar;
  engine::Ref<engine::GameObject> shown;

  void Update() override {
    if (!shown)
      return;
    const bool betting = betting_bar && betting_bar->active_in_hierarchy();
    if (shown->active_self() != betting)
      shown->SetActive(betting);
  }
};

}  // namespace velmora::table_layout
