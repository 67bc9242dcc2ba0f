// The player file of a writer killed in the middle of a write is the old file or the new one,
// never a torn one.
#include <gtest/gtest.h>

#include <string>

#include "../platform/store/store_test_support.hpp"
#include "../support/killed_writer.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/store/json_record.hpp"
#include "playerdata/PlayerData.hpp"
#include "playerdata/PlayerDataFile.hpp"
#include "shared/shoe.hpp"

namespace velmora {
namespace {

// Round n's record: the balance says the round, the three shoes make it long.
PlayerData RoundRecord(int round) {
  PlayerData record;
  record.myMoney = round;
  record.mission = 6;
  record.level = round % 50;
  record.carddecks0 = FullShoe(6);
  record.carddecks1 = FullShoe(6);
  record.carddecks2 = FullShoe(6);
  record.PlayCount = round;
  return record;
}

// What the file holds: its round, 0 when there is none, -1 when it is torn.
int StoredRound(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path))
    return 0;
  const std::optional<std::string> text = engine::services::ReadWholeFile(path);
  const std::optional<PlayerData> record =
      text ? engine::json::FromText<PlayerData>(*text) : std::nullopt;
  if (!record || *text != engine::json::ToText(RoundRecord(record->myMoney)))
    return -1;
  return record->myMoney;
}

TEST(PlayerFileKillTest, AKilledWriteLeavesTheOldFileOrTheNewOneNeverATornOne) {
  store_test::TempDir dir;
  const std::filesystem::path path = player_file::PathIn(dir.path());
  kill_test::KillRepeatedly(
      50, 20260102,
      [&](int first, const std::function<void(int)>& report) {
        for (int round = first;; ++round) {
          std::string error;
          if (!player_file::Write(path, engine::json::ToText(RoundRecord(round)), &error))
            return;
          report(round);
        }
      },
      [&] { return StoredRound(path); });
}

}  // namespace
}  // namespace velmora
