// The practice table's three missions. None pays a reward; the table plays the one stored under
// "MissionLevel" and only counts hands toward it.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct LegacyMission {
  enum class Needs { kStake, kWin, kDoubledWin };

  int goal;
  int32_t min_bet;  // the hand's stake at its end (a doubled stake counts doubled)
  Needs needs;
  const char* text_prefix;     // the mission panel's text before "count/goal"
  const char* complete_label;  // the mission button once the goal is reached

  bool Counts(int32_t bet, bool won, bool doubled) const;
};

// Missions 0 to 2; null for any other index.
const LegacyMission* FindLegacyMission(int index);

}  // namespace velmora
