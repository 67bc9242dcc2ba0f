// The fixed tables of the collection: 45 flag cards in five continent sets, the three box kinds,
// what a duplicate pays by grade and the prize of each phase.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::collection {

inline constexpr int kSetCount = 5;
inline constexpr int kCardsPerSet = 9;
inline constexpr int kCardCount = kSetCount * kCardsPerSet;
inline constexpr int kBoxTierCount = 3;
inline constexpr int kGradeCount = 5;
inline constexpr int kPhaseCount = 3;

struct CardRow {
  std::string_view name;
  int grade;
};

struct SetRow {
  int id;
  std::string_view name;
  int32_t reward;
  std::string_view reward_short;  // "50K", as the grand-prize line names it
  std::array<CardRow, kCardsPerSet> cards;
};

struct GradeChance {
  int grade;
  float percent;
};

struct BoxRow {
  std::string_view name;
  int item_count;
  std::span<const GradeChance> chances;
};

std::span<const SetRow, kSetCount> SetTable();
std::span<const BoxRow, kBoxTierCount> BoxTable();

// A card's identity: its set's id times 100 plus its 1-based place in the set.
constexpr int CardId(int set_id, int place) {
  return set_id * 100 + place;
}
// Whether `id` names one of the 45 cards.
bool IsCardId(int id);

// Chips paid (and stars added) for a duplicate of that grade; 0 for any other grade.
int32_t DuplicateValue(int grade);

inline constexpr std::array<int32_t, kPhaseCount> kPhaseRewards{300000, 500000, 800000};

inline constexpr std::string_view kSetCompletedText = "SET COMPLETED";

}  // namespace velmora::collection
