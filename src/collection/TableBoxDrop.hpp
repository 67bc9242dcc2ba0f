// What makes the table drop boxes: after every hand the table counts, one roll for a box of the
// table's own tier (Singapore tier 1, Macao tier 2, Vegas tier 3); a won box is flushed to the
// store at once and slides the alert in, and the next deal slides it out.
#pragma once

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "table/Game.hpp"

namespace velmora {

class BoxGetAlert;
class BoxPick;

class TableBoxDrop : public engine::Behaviour {
 public:
  engine::Ref<Game> game;
  engine::Ref<BoxPick> boxpick;
  engine::Ref<BoxGetAlert> alert;

  void Start() override;
  // After the table's own frame work, so a hand counted this frame rolls this frame.
  void LateUpdate() override;

 private:
  void Roll();

  int hands_seen_ = 0;
  Game::Status last_status_ = Game::Status::Bet;
};

}  // namespace velmora
