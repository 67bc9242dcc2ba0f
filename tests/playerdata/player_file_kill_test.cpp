// The player file of a writer killed in the middle of a write is the old file or the new one,
// never a torn one.
#include <gtest/gtest.h>

#include <random>
#include <string>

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

TEST(PlayerFileKillTest, AKilledWriteLeavesTheOldFileOrTheNewOneNeverATornOne) {
  constexpr int kKills = 50;
  constexpr unsigned kSeed = 20260102;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delay_ms(2, 30);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  kill_test::TempDir dir;
  const std::filesystem::path path = player_file::PathIn(dir.path());

  int stored = 0;
  int written = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int reported = kill_test::WriteUntilKilled(
        stored + 1, std::chrono::milliseconds(delay_ms(random)),
        [&](int first, const std::function<void(int)>& report) {
          for (int round = first;; ++round) {
            std::string error;
            if (!player_file::Write(path, engine::json::ToText(RoundRecord(round)), &error))
              return;
            report(round);
          }
        });
    ASSERT_GE(reported, 0) << "the writer ended by itself";
    written += reported - stored;
    const std::optional<std::string> text = engine::services::ReadWholeFile(path);
    if (!text) {
      ASSERT_EQ(stored, 0) << "the player file is gone";
      ASSERT_EQ(reported, 0) << "a reported write left no file";
      continue;
    }
    const std::optional<PlayerData> record = engine::json::FromText<PlayerData>(*text);
    ASSERT_TRUE(record.has_value()) << "a torn player file (" << text->size() << " bytes)";
    ASSERT_EQ(*text, engine::json::ToText(RoundRecord(record->myMoney))) << "a torn player file";
    EXPECT_TRUE(record->myMoney == reported || record->myMoney == reported + 1)
        << "holds round " << record->myMoney << ", last reported " << reported;
    stored = record->myMoney;
  }
  EXPECT_GT(written, 0) << "no write ever finished, so no kill landed among them";
}

}  // namespace
}  // namespace velmora
