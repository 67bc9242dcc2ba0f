// The draw: one box opens into its number of distinct cards, first one card per grade that its
// chances let through (in grade order), then uniform picks over every other card.
#include <string>

#include "collection/GachaManager.hpp"
#include "platform/engine/log.hpp"

namespace collection = velmora::collection;
using velmora::DrawnItemInfo;

// A bad index gives nullopt, while an opening that finds no card gives an empty list.
// PerformBoxOpening stops on either.
std::optional<std::vector<DrawnItemInfo>> GachaManager::OpenBox(int boxIndex) {
  if (boxIndex < 0 || boxIndex >= static_cast<int>(Boxes.size())) {
    engine::Log::Error("Invalid box index");
    return std::nullopt;
  }
  const velmora::Box& box = Boxes[static_cast<size_t>(boxIndex)];
  std::vector<DrawnItemInfo> result;
  std::set<int> excluded;
  // A null Item is how PickAmong says that nothing was left to pick. Recording the id at once
  // keeps the next pick from returning the same card.
  auto take = [&](DrawnItemInfo drawn) {
    if (!drawn.Item)
      return false;
    excluded.insert(drawn.Item->ItemID);
    result.push_back(std::move(drawn));
    return true;
  };

  for (int grade = 1; grade <= collection::kGradeCount; ++grade) {
    if (static_cast<int>(result.size()) >= box.ItemCount)
      break;
    const auto chance = box.GradeProbabilities.find(grade);
    if (chance == box.GradeProbabilities.end())
      continue;
    // With a chance of 30, a roll of 12 draws a card of this grade and a roll of 30 or more draws
    // none. Each grade rolls on its own, so the chances need not add up to 100.
    if (engine().random().Range(0.0f, 100.0f) < chance->second)
      take(GetRandomItemOfGrade(grade, excluded));
  }
  while (static_cast<int>(result.size()) < box.ItemCount) {
    if (!take(GetRandomItem(excluded)))
      break;  // every card is in this opening already
  }
  return result;
}

DrawnItemInfo GachaManager::GetRandomItemOfGrade(int grade, const std::set<int>& excludeIDs) {
  return PickAmong(Candidates(grade, excludeIDs));
}

DrawnItemInfo GachaManager::GetRandomItem(const std::set<int>& excludeIDs) {
  return PickAmong(Candidates(kAnyGrade, excludeIDs));
}

// Walks the sets in order and keeps each card's 1-based place, so the card at position 0 is
// reported as number 1.
std::vector<DrawnItemInfo> GachaManager::Candidates(int grade,
                                                    const std::set<int>& excludeIDs) const {
  std::vector<DrawnItemInfo> candidates;
  for (const velmora::ItemSet& set : AllSets) {
    for (size_t place = 0; place < set.Items.size(); ++place) {
      const velmora::Item& item = set.Items[place];
      if ((grade == kAnyGrade || item.Grade == grade) && !excludeIDs.contains(item.ItemID))
        candidates.emplace_back(item, set.SetID, static_cast<int>(place) + 1);
    }
  }
  return candidates;
}

DrawnItemInfo GachaManager::PickAmong(const std::vector<DrawnItemInfo>& candidates) {
  // The empty list is answered before the roll, so the upper bound given to Range is at least 1.
  if (candidates.empty())
    return {};
  const int index = engine().random().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

int32_t GachaManager::GetItemValue(int grade) const {
  return collection::DuplicateValue(grade);
}
