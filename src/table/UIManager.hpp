// Slides the two total boards into their places before the first frame.
#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class UIManager : public engine::Behaviour {
 public:
  // The objects whose rectangles are moved.
  engine::Ref<engine::GameObject> myScoreBoard;
  engine::Ref<engine::GameObject> comScoreBoard;

  void Start() override;
};

// The same script, attached a second time in the scene.
class UIManager2 : public UIManager {};

}  // namespace velmora
