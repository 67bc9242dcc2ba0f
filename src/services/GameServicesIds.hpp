// Only what the table calls; the full component comes with its own screen.
#pragma once

// The two leaderboards the table reports to.
struct GameServicesIds {
  static constexpr const char* leaderboard_bankroll_ranking = "leaderboard_bankroll_ranking";
  static constexpr const char* leaderboard_level_ranking = "leaderboard_level_ranking";
};
