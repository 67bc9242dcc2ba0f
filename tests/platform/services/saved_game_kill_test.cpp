// A saved game whose writer is killed in the middle of a commit holds the old bytes or the new
// ones, never a torn mix.
#include <gtest/gtest.h>

#include <string>

#include "../../support/killed_writer.hpp"
#include "../store/store_test_support.hpp"
#include "platform/services/atomic_file.hpp"
#include "platform/services/hex_name.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

// Round n's bytes: large enough that a kill often lands inside a write.
std::string RoundText(int round) {
  std::string text = "round " + std::to_string(round) + "\n";
  while (text.size() < 256 * 1024)
    text += "저장 " + std::to_string(round) + " ";
  return text;
}

// What a round's file says it is, or -1 when it is no whole round.
int RoundOf(const std::string& text) {
  if (text.rfind("round ", 0) != 0)
    return -1;
  const int round = std::atoi(text.c_str() + 6);
  return text == RoundText(round) ? round : -1;
}

// The child: signs in once, then commits round after round through the plug-in.
void CommitRounds(const std::filesystem::path& data_dir, int first,
                  const std::function<void(int)>& report) {
  testing::Harness h({.data_dir = data_dir});
  GameServices& plugin = h.services().game_services();
  plugin.InitializeInstance({.saved_games_enabled = true});
  plugin.Activate();
  plugin.Authenticate(SignInInteractivity::kNoPrompt, {});
  h.step();
  SavedGameClient& saves = plugin.SavedGame();
  for (int round = first;; ++round) {
    bool committed = false;
    saves.OpenWithAutomaticConflictResolution(
        "PlayerData", DataSource::kReadCacheOrNetwork,
        ConflictResolutionStrategy::kUseLastKnownGood,
        [&](SavedGameRequestStatus, const SavedGameMetadata& game) {
          const std::string text = RoundText(round);
          saves.CommitUpdate(game, {}, std::vector<uint8_t>(text.begin(), text.end()),
                             [&](SavedGameRequestStatus status, const SavedGameMetadata&) {
                               committed = status == SavedGameRequestStatus::kSuccess;
                             });
        });
    h.step(2);
    if (!committed)
      return;
    report(round);
  }
}

TEST(SavedGameKillTest, AKilledCommitLeavesTheOldSaveOrTheNewOneNeverATornOne) {
  store_test::TempDir dir;
  const std::filesystem::path file =
      dir.path() / "game_services" / "saved_games" / (HexEncode("PlayerData") + ".save");
  kill_test::KillRepeatedly(
      50, 20260101,
      [&](int first, const std::function<void(int)>& report) {
        CommitRounds(dir.path(), first, report);
      },
      [&] {
        if (!std::filesystem::exists(file))
          return 0;
        const std::optional<std::string> text = ReadWholeFile(file);
        return text ? RoundOf(*text) : -1;
      });
}

}  // namespace
}  // namespace engine::services
