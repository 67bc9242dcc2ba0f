/*
 * Keeps the missions in a constant table: FindLegacyMission hands out pointers into it, valid for
 * the whole run, and Counts tests one hand without storing progress.
 */
#include "legacy_table/LegacyMission.hpp"

#include <array>

namespace velmora {
namespace {

// The labels are the game's own texts, kept as players have always seen them.
constexpr std::array<LegacyMission, 3> kMissions{{
    {10, 50, LegacyMission::Needs::kStake, "Mission1\n\n Bet 50 + Chips per\n\n Hand10 times\n\n",
     "Mission\nComplete"},
    {25, 100, LegacyMission::Needs::kWin,
     "Mission2\n\n Win 25 Hands,\n\n Betting 100 or Higher \n\n", "Mission\nnComplete"},
    {13, 200, LegacyMission::Needs::kDoubledWin,
     "Mission2\n\n Win 13 Doubled\n\n Hands,Betting 200\n\n or Higher \n\n", "Mission\nnComplete"},
}};

}  // namespace

bool LegacyMission::Counts(int32_t bet, bool won, bool doubled) const {
  // The stake is tested first, so a hand won at 99 does not count for mission 1, whose minimum is
  // 100.
  if (bet < min_bet)
    return false;
  switch (needs) {
    case Needs::kStake:
      return true;
    case Needs::kWin:
      return won;
    case Needs::kDoubledWin:
      return won && doubled;
  }
  // Reached only if needs holds a value outside the enum.
  return false;
}

const LegacyMission* FindLegacyMission(int index) {
  if (index < 0 || index >= static_cast<int>(kMissions.size()))
    return nullptr;
  return &kMissions[static_cast<size_t>(index)];
}

}  // namespace velmora
