// The entry scene on the desktop: velmora starts at the title screen under Xvfb; taps take it
// into the lobby (the locked tables behind their covers), to a table and back, and into the box
// room and its collection. The screenshots are checked for the art of each screen, and the
// store the game leaves behind for what the taps did.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_tests.hpp"
#include "platform/store/storage.hpp"
#include "screen_run.hpp"
#include "shared/pref_keys.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
namespace keys = velmora::keys;

constexpr const char* kPlay = "Canvas/canvasintro/MainScreen/PlayBtn";
constexpr const char* kSingapore =
    "Canvas/canvaslobby/StageScroller/StageContent/Casino0/CasinoSingapore";
constexpr const char* kNext = "Canvas/canvaslobby/StageNext";
constexpr const char* kBoxes = "Canvas/canvaslobby/BoxUIOpen";
constexpr const char* kCollection = "Canvas/canvasbox/OpenInventory";

bool IsGreenButton(const Pixel& p) {
  return p.g > 130 && p.g > p.r + 50 && p.g > p.b + 30;
}
bool IsBlueButton(const Pixel& p) {
  return p.b > 150 && p.b > p.r + 60;
}
bool IsDark(const Pixel& p) {
  return std::max({p.r, p.g, p.b}) < 70;
}
bool IsCarpet(const Pixel& p) {  // the lobby's deep red
  return p.r > 40 && p.r > p.g + 25 && p.r > p.b + 15;
}
bool IsFelt(const Pixel& p) {
  return p.g > p.r + 8 && p.g > p.b;
}

// Every card of the Singapore shoe a ten: each hand is a push at 20, so the balance that comes
// back from the table is the one that went there.
void TensAtSingapore(const fs::path& data) {
  engine::Storage storage(data / engine::Storage::kFileName);
  std::vector<std::string> shoe;
  for (int i = 0; i < 208; ++i)
    shoe.push_back(i % 2 == 0 ? "rH-10" : "bS-10");
  storage.save_package().Save(keys::kCardDeck0, shoe);
  storage.prefs().SetInt(keys::kMoney, 2500);
  storage.prefs().SetInt(keys::kFirstTime, 1);
  EXPECT_TRUE(storage.prefs().Save()) << data;
}

class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = FindGameAndServer(run_); !missing.empty())
      GTEST_SKIP() << missing;
  }

  PngImage Shoot(const std::string& name, double seconds, std::vector<std::string> arguments) {
    run_.name = name;
    run_.seconds = seconds;
    run_.arguments = {"--seed", "3", "--no-audio"};
    run_.arguments.insert(run_.arguments.end(), arguments.begin(), arguments.end());
    return ReadScreenshot(run_);
  }

  engine::Storage Left() {
    return engine::Storage(run_.folder / (run_.name + ".data") / engine::Storage::kFileName);
  }

  Box At(float x, float y, float width, float height) const {
    return CanvasBox(run_, x, y, width, height);
  }

  GameRun run_;
};

TEST_F(MenuScreenTest, TheGameStartsAtTheTitleScreen) {
  const PngImage image = Shoot("menu_title", 0.5, {});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, At(0, 830, 800, 200), IsGold), 0.15) << "no logo";
  EXPECT_GT(Share(image, At(0, 430, 300, 60), IsGold), 0.05) << "no balance";
  EXPECT_GT(Share(image, At(0, 150, 560, 120), IsGreenButton), 0.4) << "no PLAY button";
  EXPECT_GT(Share(image, At(-505, -900, 50, 300), IsFelt), 0.5) << "no felt at the bottom";
  EXPECT_LT(Share(image, At(0, -400, 1000, 80), IsGold), 0.05) << "developer tools shown";
  engine::Storage store = Left();
  EXPECT_EQ(store.prefs().GetInt(keys::kMoney), 1000);
  EXPECT_EQ(store.prefs().GetInt(keys::kFirstTime), 1);
}

TEST_F(MenuScreenTest, TheLobbyShowsTheLockedTablesBehindTheirCovers) {
  const std::string script = std::string("0.5 tap ") + kPlay + "; 1.0 tap " + kNext;
  const PngImage image = Shoot("menu_lobby_locked", 2.0, {"--script", script});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, At(0, 200, 1080, 200), IsCarpet), 0.05) << "no lobby carpet";
  EXPECT_GT(Share(image, At(140, 1220, 400, 60), IsGold), 0.05) << "no balance";
  EXPECT_GT(Share(image, At(0, 860, 800, 80), IsGold), 0.15) << "no title over the carousel";
  // Macao, shown after the arrow, is covered: dark with its gold lock in the middle.
  EXPECT_GT(Share(image, At(-300, 330, 200, 200), IsDark), 0.4) << "Macao is not covered";
  EXPECT_GT(Share(image, At(0, 330, 120, 120), IsGold), 0.2) << "no lock on Macao";
}

TEST_F(MenuScreenTest, ATableVisitedByTapsReturnsToTheLobbyWithItsBalance) {
  run_.prepare = TensAtSingapore;
  const std::string script = std::string("0.5 tap ") + kPlay + "; 1.0 tap " + kSingapore +
                             "; 2.5 tap Canvas/chipParent/chip0; 3.5 tap Canvas/BetPanel/Deal; "
                             "8.0 tap Canvas/ActionPanel/Stay; "
                             "13.0 tap Canvas/SafeArea/TopBarFrame/BackBtn";
  const PngImage image = Shoot("menu_round_trip", 15.0, {"--script", script});
  if (HasFailure())
    return;
  EXPECT_GT(Share(image, At(0, 200, 1080, 200), IsCarpet), 0.05) << "not back in the lobby";
  EXPECT_LT(Share(image, At(0, 150, 560, 120), IsGreenButton), 0.05) << "the title is up";
  EXPECT_GT(Share(image, At(140, 1220, 400, 60), IsGold), 0.05) << "no balance";
  engine::Storage store = Left();
  EXPECT_EQ(store.prefs().GetInt(keys::kMoney), 2500);
  EXPECT_EQ(store.prefs().GetInt(keys::kStage), 0);
  EXPECT_EQ(store.prefs().GetInt(keys::kMenuLoad), 1);
  EXPECT_EQ(store.prefs().GetInt(keys::kPlayCount), 1);
}

TEST_F(MenuScreenTest, TheBoxRoomAndItsCollectionOpenFromTheLobby) {
  const std::string boxes = std::string("0.5 tap ") + kPlay + "; 1.0 tap " + kBoxes;
  const PngImage room = Shoot("menu_box_room", 2.0, {"--script", boxes});
  if (HasFailure())
    return;
  EXPECT_GT(Share(room, At(0, 1010, 800, 100), IsGold), 0.15) << "no LUCKY BOXES title";
  EXPECT_LT(Share(room, At(0, -460, 560, 100), IsBlueButton), 0.05) << "the lobby shows through";

  const PngImage collection =
      Shoot("menu_collection", 3.0, {"--script", boxes + "; 2.0 tap " + kCollection});
  if (HasFailure())
    return;
  EXPECT_GT(SampledColours(collection), 40u) << "the collection screen is blank";
}

}  // namespace
}  // namespace screen_test
