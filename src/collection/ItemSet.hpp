// One continent set of nine cards, with the prize its completion pays.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "collection/Item.hpp"

namespace velmora {

class ItemSet {
 public:
  ItemSet(int id, std::string name, int32_t rewardamount, std::string rewardText,
          std::string rewardCompleteText)
      : SetID(id),
        SetName(std::move(name)),
        RewardAmount(rewardamount),
        RewardCompleteText(std::move(rewardCompleteText)),
        RewardText(std::move(rewardText)) {}

  int SetID;
  std::string SetName;
  std::vector<Item> Items;  // in table order
  int32_t RewardAmount;     // chips
  bool IsCompleted = false;
  std::string RewardCompleteText;
  std::string RewardText;
};

}  // namespace velmora
