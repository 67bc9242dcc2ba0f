// Levels and missions on the desktop: velmora runs under Xvfb at the table with a mission rung
// complete in the store, the player claims it by a tap, plays a hand that passes level 1 and
// claims the level reward by a tap. Screenshots before and after each claim are checked for the
// popups and the reward line, and the store the game leaves behind for the claims themselves.
//
// Skipped, with the reason, when xvfb-run or the velmora binary is missing. The screenshots stay
// in the build tree under screenshots/.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sdl/letterbox.hpp"
#include "platform/testing/harness.hpp"
#include "png_image.hpp"
#include "shared/pref_keys.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using engine::sdl::CanvasMapping;
using engine::sdl::LetterboxArea;
using engine::sdl::PixelRect;

constexpr int kWidth = 450;
constexpr int kHeight = 1100;

// The stored rung 5 is complete, so the claim is up at once; after it, the last stake of 250
// comes back, takes level 1's 200, and whatever the hand does, its end opens the level reward
// popup.
constexpr const char* kScript =
    "1.2 tap Canvas/ProgressionLayer/MissionUiPopup/MissionClaim; 7.5 tap Canvas/BetPanel/Deal; "
    "12.0 tap Canvas/ActionPanel/Stay; 19.0 tap Canvas/ProgressionLayer/Levelpopup/LevelClaim";

struct Moment {
  const char* name;
  double seconds;
};
constexpr Moment kMissionUp{"progression_mission_up", 0.9};
constexpr Moment kMissionClaimed{"progression_mission_claimed", 2.2};
constexpr Moment kLevelUp{"progression_level_up", 18.5};
constexpr Moment kLevelClaimed{"progression_level_claimed", 19.6};

fs::path ExecutableFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The store a player would have: a balance, the last stake, and rung 5 complete and unclaimed.
void SeedStore(const fs::path& data) {
  engine::testing::HarnessOptions options;
  options.data_dir = data;
  engine::testing::Harness seed(options);
  seed.prefs().SetInt(velmora::keys::kMoney, 1000);
  seed.prefs().SetInt(velmora::keys::kLastBet, 250);
  seed.prefs().SetInt(velmora::keys::kMissionValue, 5);
  seed.prefs().SetInt(velmora::keys::kMissionCount, 8);
  seed.prefs().Save();
}

// A canvas rect (centre and size in the 1080 x 2640 reference) in window pixels.
struct Box {
  int left, top, right, bottom;
};
const PixelRect kArea = LetterboxArea(kWidth, kHeight);
Box CanvasBox(float x, float y, float width, float height) {
  const CanvasMapping canvas({0, 0}, float(kArea.width) / 1080.0f, kArea);
  const engine::sdl::WindowRect rect =
      canvas.ToWindow(engine::Rect{x - width / 2, y - height / 2, width, height});
  return {int(rect.x), int(rect.y), int(rect.x + rect.width), int(rect.y + rect.height)};
}

double Share(const PngImage& image, Box box, const std::function<bool(const Pixel&)>& test) {
  int hits = 0, total = 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.height); ++y) {
    for (int x = std::max(box.left, 0); x < std::min(box.right, image.width); ++x) {
      ++total;
      hits += test(image.at(x, y)) ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : double(hits) / total;
}

// The claim buttons' bright green, which the felt never reaches.
bool IsClaimGreen(const Pixel& p) {
  return p.g > 175 && p.g > p.r + 70 && p.g > p.b + 40;
}
bool IsGold(const Pixel& p) {
  return p.r > 140 && p.r > p.b + 60 && p.g > 90;
}

// Where the popups put their claims (popup centre (0, 150) on the canvas).
const Box kMissionClaim = CanvasBox(0, -190, 300, 100);
const Box kLevelClaim = CanvasBox(-200, -160, 300, 100);
const Box kLevelDouble = CanvasBox(200, -160, 300, 100);
const Box kRewardLine = CanvasBox(0, 90, 700, 120);

class ProgressionScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = ExecutableFolder();
    const char* given = std::getenv("VELMORA_BINARY");
    game_ = given ? fs::path(given) : build / "velmora";
    const std::optional<fs::path> xvfb_run = FindOnPath("xvfb-run");
    if (!xvfb_run)
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the screen tests need it";
    if (access(game_.c_str(), X_OK) != 0)
      GTEST_SKIP() << game_.string() << " is not built; build the velmora target first";
    xvfb_run_ = *xvfb_run;
    folder_ = build / "screenshots";
  }

  // Plays the script from a seeded store to `moment` and reads the screenshot; the store the
  // game left stays in the moment's data folder.
  PngImage Shoot(const Moment& moment) {
    std::error_code error;
    fs::create_directories(folder_, error);
    const std::string name = moment.name;
    data_ = folder_ / (name + ".data");
    const fs::path log = folder_ / (name + ".log");
    const fs::path png = folder_ / (name + ".png");
    fs::remove_all(data_, error);
    fs::remove(png, error);
    SeedStore(data_);
    std::ostringstream command;
    command << "ASAN_OPTIONS=detect_leaks=0 " << Quote(xvfb_run_.string()) << " -a -n "
            << 100 + getpid() % 400 * 2 + 1 << " -s '-screen 0 1280x1200x24' timeout 120 "
            << Quote(game_.string()) << " --data-dir " << Quote(data_.string())
            << " --scene GameTest --seed 3 --no-audio --window " << kWidth << "x" << kHeight
            << " --script " << Quote(kScript) << " --screenshot " << Quote(png.string())
            << " --after " << moment.seconds << " > " << Quote(log.string()) << " 2>&1";
    const int status = std::system(command.str().c_str());
    if (status != 0) {
      std::ifstream text(log);
      std::stringstream lines;
      lines << text.rdbuf();
      ADD_FAILURE() << "the game failed (status " << status << "):\n" << lines.str();
      return {};
    }
    std::string failure;
    std::optional<PngImage> image = ReadPng(png, &failure);
    EXPECT_TRUE(image.has_value()) << name << ": " << failure;
    if (image) {
      EXPECT_EQ(image->width, kWidth);
      EXPECT_EQ(image->height, kHeight);
    }
    return image.value_or(PngImage{});
  }

  // Reads the store the last run left behind.
  template <class Read>
  void Stored(Read read) {
    engine::testing::HarnessOptions options;
    options.data_dir = data_;
    engine::testing::Harness after(options);
    read(after);
  }

  fs::path game_;
  fs::path xvfb_run_;
  fs::path folder_;
  fs::path data_;
};

TEST_F(ProgressionScreenTest, TheMissionRewardIsClaimedByATap) {
  const PngImage up = Shoot(kMissionUp);
  if (HasFailure())
    return;
  EXPECT_GT(Share(up, kMissionClaim, IsClaimGreen), 0.15) << "no claim button on the popup";

  const PngImage claimed = Shoot(kMissionClaimed);
  if (HasFailure())
    return;
  EXPECT_LT(Share(claimed, kMissionClaim, IsClaimGreen), 0.02) << "the popup is still up";
  EXPECT_GT(Share(claimed, kRewardLine, IsGold), 0.03) << "no reward line";
  Stored([](engine::testing::Harness& store) {
    EXPECT_EQ(store.prefs().GetInt(velmora::keys::kMissionValue), 6);
    EXPECT_EQ(store.prefs().GetInt(velmora::keys::kMissionCount), 0);
  });
}

TEST_F(ProgressionScreenTest, TheLevelRewardIsClaimedByATap) {
  const PngImage up = Shoot(kLevelUp);
  if (HasFailure())
    return;
  EXPECT_GT(Share(up, kLevelClaim, IsClaimGreen), 0.15) << "no claim button on the popup";
  EXPECT_GT(Share(up, kLevelDouble, IsGold), 0.3) << "no double button on the popup";
  Stored([](engine::testing::Harness& store) {
    EXPECT_EQ(store.prefs().GetInt(velmora::keys::kLevel), 2);
    EXPECT_EQ(store.save_package().Load(velmora::keys::kAchievedLevels, std::vector<std::string>{}),
              std::vector<std::string>{"1"});
  });

  const PngImage claimed = Shoot(kLevelClaimed);
  if (HasFailure())
    return;
  EXPECT_LT(Share(claimed, kLevelClaim, IsClaimGreen), 0.02) << "the popup is still up";
  Stored([](engine::testing::Harness& store) {
    EXPECT_TRUE(store.save_package()
                    .Load(velmora::keys::kAchievedLevels, std::vector<std::string>{})
                    .empty());
  });
}

}  // namespace
}  // namespace screen_test
