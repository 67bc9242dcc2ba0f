// The two leaderboards the table reports to.
#pragma once

#include "services/ServiceSettings.hpp"

struct GameServicesIds {
  static constexpr const char* leaderboard_bankroll_ranking =
      velmora::settings::kBankrollLeaderboard;
  static constexpr const char* leaderboard_level_ranking = velmora::settings::kLevelLeaderboard;
};
