// The player record of the JSON player file and its cloud copy: the balance, level and
// experience, the three shoes and the hand counts. Its text is one compact JSON object with the
// fields in declaration order.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/store/json_record.hpp"

namespace velmora {

struct PlayerData {
  int myMoney = 0;
  int mission = 0;
  int level = 0;
  int xp = 0;
  std::vector<std::string> carddecks0;
  std::vector<std::string> carddecks1;
  std::vector<std::string> carddecks2;
  int PlayCount = 0;
  int WinCount = 0;
  int BlackjackCount = 0;

  static constexpr auto kFields = std::make_tuple(
      engine::json::Field("myMoney", &PlayerData::myMoney),
      engine::json::Field("mission", &PlayerData::mission),
      engine::json::Field("level", &PlayerData::level), engine::json::Field("xp", &PlayerData::xp),
      engine::json::Field("carddecks0", &PlayerData::carddecks0),
      engine::json::Field("carddecks1", &PlayerData::carddecks1),
      engine::json::Field("carddecks2", &PlayerData::carddecks2),
      engine::json::Field("PlayCount", &PlayerData::PlayCount),
      engine::json::Field("WinCount", &PlayerData::WinCount),
      engine::json::Field("BlackjackCount", &PlayerData::BlackjackCount));

  // The stage's shoe: carddecks0..2 for stages 0..2; null for any other stage.
  const std::vector<std::string>* ShoeOf(int stage) const;

  // Four log lines: the balance, mission, level and experience.
  void printDatas() const;
};

}  // namespace velmora
