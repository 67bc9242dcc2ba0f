/*
 * Picks one of the record's three card lists by stage number and logs its four progress numbers.
 */
#include "playerdata/PlayerData.hpp"

#include "platform/engine/log.hpp"

namespace velmora {

// The pointer leads into this record, so it must not be used after the record is gone.
const std::vector<std::string>* PlayerData::ShoeOf(int stage) const {
  switch (stage) {
    case 0:
      return &carddecks0;
    case 1:
      return &carddecks1;
    case 2:
      return &carddecks2;
    default:
      return nullptr;
  }
}

void PlayerData::printDatas() const {
  engine::Log::Info("myMoney : " + std::to_string(myMoney));
  engine::Log::Info("mission : " + std::to_string(mission));
  engine::Log::Info("level : " + std::to_string(level));
  engine::Log::Info("xp : " + std::to_string(xp));
}

}  // namespace velmora
