// Kills a game process at random moments while it opens boxes and closes their panels, then
// starts the game again on what it left: the chips always match the stars and the prizes of the
// sets stored as completed (nothing owed is lost, nothing is paid twice), and the collection is
// never older than the last opening the game reported as saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../support/killed_writer.hpp"
#include "collection_fixture.hpp"

namespace velmora::collection_test {
namespace {

constexpr int kOpenings = 15;  // 30 cards at most: no phase can end within one run
constexpr int32_t kStartMoney = 1000;

// The child: opens bronze boxes and closes their panels and popups, reporting after each step
// how many cards the store holds, then waits to be killed.
kill_test::Writer PlayUntilKilled(const std::filesystem::path& dir, uint64_t seed) {
  return [dir, seed](int, const std::function<void(int)>& report) {
    engine::testing::HarnessOptions options;
    options.data_dir = dir;
    options.seed = seed;
    engine::testing::Harness h(options);
    h.engine().RegisterScene(kRoomScene, kRoomBuildIndex, BuildRoomScene);
    h.load_scene(kRoomScene);
    h.step();
    h.find("canvasbox")->SetActive(true);
    h.step();
    auto cards = [] { return static_cast<int>(GachaManager::Instance->PlayerInventory.size()); };
    for (int opening = 1; opening <= kOpenings; ++opening) {
      h.click("Box1Button");
      h.run_until([&] { return h.is_active("resultPanel"); }, 3.0);
      report(cards());
      h.click("ResultClose");
      h.step();
      while (h.is_active("setCompletionPopup")) {
        h.click("SetPopupClose");
        h.step(2);
      }
      report(cards());
    }
    for (;;)
      pause();
  };
}

class KillTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder(int round) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("velmora-collection-kill-" + std::to_string(getpid()) + "-" + std::to_string(round));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folders_.push_back(dir);
    return dir;
  }
  ~KillTest() override {
    for (const auto& dir : folders_) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }

 private:
  std::vector<std::filesystem::path> folders_;
};

TEST_F(KillTest, AKilledGameLosesNoOwedChipsAndPaysNoPrizeTwice) {
  constexpr int kKills = 40;
  constexpr unsigned kSeed = 20260101;
  // The first run reports once it has opened its first box: how long the game takes to start
  // here, and so when kills land among the openings.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_GT(
      kill_test::WriteUntilKilled(1, std::chrono::seconds(30), PlayUntilKilled(Folder(0), 1), true),
      0);
  const int startup = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count());
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delay_ms(std::max(1, startup / 2), startup + 10);
  SCOPED_TRACE("seed " + std::to_string(kSeed) + ", start-up " + std::to_string(startup) + " ms");

  int landed = 0;
  for (int round = 1; round <= kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::filesystem::path dir = Folder(round);
    const int cards =
        kill_test::WriteUntilKilled(1, std::chrono::milliseconds(delay_ms(random)),
                                    PlayUntilKilled(dir, static_cast<uint64_t>(round)));
    ASSERT_GE(cards, 0) << "the game ended by itself";
    landed += cards > 0 ? 1 : 0;

    engine::testing::HarnessOptions options;
    options.data_dir = dir;
    engine::testing::Harness h(options);
    h.engine().RegisterScene(kRoomScene, kRoomBuildIndex, BuildRoomScene);
    ASSERT_TRUE(h.load_scene(kRoomScene));
    h.step();
    h.find("canvasbox")->SetActive(true);
    h.step();
    while (h.is_active("setCompletionPopup")) {
      ASSERT_TRUE(h.click("SetPopupClose"));
      h.step(2);
    }
    GachaManager& room = *GachaManager::Instance;
    int64_t prizes = 0;
    for (const ItemSet& set : room.AllSets)
      prizes += set.IsCompleted ? set.RewardAmount : 0;
    EXPECT_EQ(room.AreadyEarnMoney, 0);
    EXPECT_EQ(h.prefs().GetInt(keys::kAreadyEarnMoney, 0), 0);
    EXPECT_EQ(room.getMoney, kStartMoney + room.StarCount + prizes)
        << "stars " << room.StarCount << ", prizes " << prizes;
    EXPECT_EQ(h.prefs().GetInt(keys::kMoney, kStartMoney), room.getMoney);
    EXPECT_GE(static_cast<int>(room.PlayerInventory.size()), cards);
  }
  EXPECT_GT(landed, 0) << "no kill landed among the openings";
}

}  // namespace
}  // namespace velmora::collection_test
