// Screens of the desktop game: velmora runs under Xvfb through a scripted hand at the table and
// saves a screenshot at three moments (betting, after the deal, the result). Each PNG is
// checked for what a player must see: the window's size, a picture that is not blank, the felt
// where the table is, card faces at the card slots and text where the labels are.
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
#include <set>
#include <sstream>
#include <string>

#include "platform/sdl/letterbox.hpp"
#include "png_image.hpp"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using engine::sdl::CanvasMapping;
using engine::sdl::LetterboxArea;
using engine::sdl::PixelRect;
using engine::sdl::WorldMapping;

constexpr int kWidth = 450;
constexpr int kHeight = 1100;

// The hand: a 10 chip, the deal, stand. With seed 3 the player holds 15 against the dealer's
// 10, so the action panel comes up and the dealer plays it out.
constexpr const char* kScript =
    "1.0 tap Canvas/chipParent/chip0; 2.0 tap Canvas/BetPanel/Deal; 6.5 tap "
    "Canvas/ActionPanel/Stay";
constexpr const char* kSeed = "3";

struct Moment {
  const char* name;
  double seconds;
};
constexpr Moment kBetting{"table_betting", 1.6};
constexpr Moment kDealt{"table_dealt", 6.0};
constexpr Moment kResult{"table_result", 9.0};

fs::path ExecutableFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Runs the game to one moment under its own X server and returns what went wrong ("" when the
// screenshot was saved). Each moment has its own files, so tests may run in parallel.
std::string TakeScreenshot(const fs::path& xvfb_run, const fs::path& game, const fs::path& folder,
                           const Moment& moment) {
  std::error_code error;
  fs::create_directories(folder, error);
  const std::string name = moment.name;
  const fs::path data = folder / (name + ".data");
  const fs::path log = folder / (name + ".log");
  fs::remove_all(data, error);
  fs::remove(folder / (name + ".png"), error);
  std::ostringstream command;
  // Leak reports of the X libraries would fail a sanitized game for nothing of ours. The
  // server number search starts apart for each process so parallel runs do not collide, and a
  // game that hangs is stopped after two minutes.
  command << "ASAN_OPTIONS=detect_leaks=0 " << Quote(xvfb_run.string()) << " -a -n "
          << 100 + getpid() % 400 * 2 << " -s '-screen 0 1280x1200x24' timeout 120 "
          << Quote(game.string()) << " --data-dir " << Quote(data.string()) << " --seed " << kSeed
          << " --window " << kWidth << "x" << kHeight << " --script " << Quote(kScript)
          << " --screenshot " << Quote((folder / (name + ".png")).string()) << " --after "
          << moment.seconds << " > " << Quote(log.string()) << " 2>&1";
  const int status = std::system(command.str().c_str());
  if (status == 0) {
    return {};
  }
  std::ifstream text_file(log);
  std::stringstream text;
  text << text_file.rdbuf();
  return "the game failed (status " + std::to_string(status) + "):\n" + text.str();
}

// Fractions of a window box whose pixels pass a test.
struct Box {
  int left, top, right, bottom;
};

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

bool IsFelt(const Pixel& p) {
  return p.g > p.r + 30 && p.g > 60;
}
bool IsCardFace(const Pixel& p) {
  return p.r > 215 && p.g > 215 && p.b > 215;
}
// The table's gold labels on the felt.
bool IsGoldText(const Pixel& p) {
  return p.r > 140 && p.r > p.b + 60 && p.g > 90;
}

const PixelRect kArea = LetterboxArea(kWidth, kHeight);

// A world box (centre and half size in world units) in window pixels, under the table's camera
// (orthographic half-height 5).
Box WorldBox(float x, float y, float half_width, float half_height) {
  const WorldMapping world({0, 0, 1, 1}, 5.0f, kArea);
  const engine::Vec2 top_left = world.ToWindow({x - half_width, y + half_height});
  const engine::Vec2 bottom_right = world.ToWindow({x + half_width, y - half_height});
  return {int(top_left.x), int(top_left.y), int(bottom_right.x), int(bottom_right.y)};
}

// A canvas rect (centre and size in the 1080 x 2640 reference) in window pixels.
Box CanvasBox(float x, float y, float width, float height) {
  const CanvasMapping canvas({0, 0}, float(kArea.width) / 1080.0f, kArea);
  const engine::sdl::WindowRect rect =
      canvas.ToWindow(engine::Rect{x - width / 2, y - height / 2, width, height});
  return {int(rect.x), int(rect.y), int(rect.x + rect.width), int(rect.y + rect.height)};
}

// The labels and slots of the "GameTest" scene.
const Box kBalance = CanvasBox(-80, 1220, 440, 100);  // myMoneyText
const Box kResultLine = CanvasBox(0, 190, 800, 160);  // ResultText
const Box kPlayerCards = WorldBox(-0.35f, -1.0f, 0.25f, 0.3f);
const Box kDealerCards = WorldBox(-0.35f, 2.5f, 0.25f, 0.3f);
const Box kFeltLeft = WorldBox(-1.5f, 0.3f, 0.3f, 0.3f);  // plain felt left of the middle

class TableScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = ExecutableFolder();
    const char* given = std::getenv("VELMORA_BINARY");
    game_ = given ? fs::path(given) : build / "velmora";
    const std::optional<fs::path> xvfb_run = FindOnPath("xvfb-run");
    if (!xvfb_run) {
      GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the screen tests need it";
    }
    if (access(game_.c_str(), X_OK) != 0) {
      GTEST_SKIP() << game_.string() << " is not built; build the velmora target first";
    }
    xvfb_run_ = *xvfb_run;
    folder_ = build / "screenshots";
  }

  // The screenshot of a moment, checked to be a whole screen of the table.
  PngImage Shoot(const Moment& moment) {
    const std::string failure = TakeScreenshot(xvfb_run_, game_, folder_, moment);
    EXPECT_TRUE(failure.empty()) << failure;
    std::string error;
    std::optional<PngImage> image = ReadPng(folder_ / (std::string(moment.name) + ".png"), &error);
    EXPECT_TRUE(image.has_value()) << moment.name << ": " << error;
    if (image) {
      ExpectAScreen(*image);
    }
    return image.value_or(PngImage{});
  }

  static void ExpectAScreen(const PngImage& image) {
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 7) {
      for (int x = 0; x < image.width; x += 7) {
        const Pixel& p = image.at(x, y);
        colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
      }
    }
    EXPECT_GT(colours.size(), 500u) << "the screen looks blank";
    EXPECT_GT(Share(image, kFeltLeft, IsFelt), 0.9) << "no felt where the table is";
    // Nothing gold lies there but the label's digits.
    EXPECT_GT(Share(image, kBalance, IsGoldText), 0.01) << "no balance text";
  }

  fs::path game_;
  fs::path xvfb_run_;
  fs::path folder_;
};

TEST_F(TableScreenTest, BettingShowsTheTableAndNoCards) {
  const PngImage image = Shoot(kBetting);
  if (HasFailure()) {
    return;
  }
  EXPECT_LT(Share(image, kPlayerCards, IsCardFace), 0.05) << "cards before the deal";
  EXPECT_LT(Share(image, kDealerCards, IsCardFace), 0.05) << "cards before the deal";
  EXPECT_LT(Share(image, kResultLine, IsGoldText), 0.03) << "a result before the hand";
}

TEST_F(TableScreenTest, AfterTheDealCardsLieAtTheSlots) {
  const PngImage image = Shoot(kDealt);
  if (HasFailure()) {
    return;
  }
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "no player's cards";
  EXPECT_GT(Share(image, kDealerCards, IsCardFace), 0.35) << "no dealer's up card";
  EXPECT_LT(Share(image, kResultLine, IsGoldText), 0.03) << "a result before the hand is over";
}

TEST_F(TableScreenTest, TheResultIsWrittenAcrossTheTable) {
  const PngImage image = Shoot(kResult);
  if (HasFailure()) {
    return;
  }
  // The bet spot's gold ring reaches into the line's box before the deal: text is more.
  EXPECT_GT(Share(image, kResultLine, IsGoldText), 0.035) << "no result text";
  EXPECT_GT(Share(image, kPlayerCards, IsCardFace), 0.35) << "the player's cards are gone";
}

}  // namespace
}  // namespace screen_test
