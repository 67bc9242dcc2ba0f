// The player statistics popup: whenever it shows, the table's plays, naturals, best balance and
// wins (one line each), and the app's version.
#pragma once

#include <string>

#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class Game;

class Userinfopopup : public engine::InstanceBehaviour<Userinfopopup> {
 public:
  engine::Ref<engine::Label> UserInfoText;
  engine::Ref<engine::Label> appverText;

  void OnEnable() override;

  // The four lines of `game`'s statistics.
  static std::string StatisticsText(const Game& game);
};

}  // namespace velmora
