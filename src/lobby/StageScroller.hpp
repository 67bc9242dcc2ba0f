// The lobby's carousel of the three tables: it opens on the stored stage (jumping there, with no
// glide) whenever it is set up, steps with its arrows, and lights the dot of the table shown.
#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/snap_carousel.hpp"

namespace velmora {

class StageScroller : public engine::Behaviour {
 public:
  engine::Ref<engine::SnapCarousel> carousel;
  std::vector<engine::Ref<engine::GameObject>> dots;  // the index indicator, one per table

  void Start() override;

  // Back on the stored stage: the elements aligned and the motion stopped.
  void ResetToStoredStage();
  void Previous();
  void Next();

 private:
  void ShowDot(int index);
};

}  // namespace velmora
