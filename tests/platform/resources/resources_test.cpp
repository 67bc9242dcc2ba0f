/*
 * Builds a small assets folder on disk and checks how a resource store turns names into sprites,
 * sounds, texts and fonts. Each test gets a fresh fixture whose constructor writes the files, then
 * usually points its own store at that folder and looks names up by bare name, by path or by
 * folder. The store keeps state between calls: loaded handles, registered names and its picture of
 * the folder. The order of calls therefore matters, and several tests load, then register, switch
 * folder or rescan, then load again. Refusals are checked through the captured log as well as
 * through the return values.
 */
#include "platform/engine/resources.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A temporary assets folder with a few files, removed afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  // The folder sits under the harness's data directory, so `h` must be constructed first. Members
  // initialize in declaration order, which is why `h` is declared above `assets`.
  ResourcesTest() : assets(h.data_dir() / "assets") {
    WritePng("sprites/cards/rH-1.png", 2, 3);
    // Shares its bare name with the card above but is 5x5 rather than 2x3, so the pixel size tells
    // which file a lookup found.
    WritePng("sprites/other/rH-1.png", 5, 5);
    WritePng("sprites/chips/chip_macao_2.5K.png", 4, 4);
    Write("sprites/notes.txt", "not a sprite");
    Write("sounds/music/theme.ogg", "ogg");
    Write("sounds/music/slow/night.flac", "flac");
    Write("sounds/sfx/button.wav", "wav");
    Write("sounds/readme.md", "not a sound");
    Write("text/PlayerData.json", "{\"chips\": 5}");
    Write("fonts/Local.ttf", "font");
    // The list names one font that exists, one that does not, and ends in a blank line; only
    // `Local` may come out of it.
    Write("fonts.txt", "fonts/Local.ttf\nmissing/Gone.ttf\n\n");
  }

  // The stream is a temporary, so the file is flushed and closed before the call returns and a
  // store built next sees all of it. Binary mode keeps the PNG bytes unchanged.
  void Write(const std::string& relative, const std::string& content) {
    const fs::path file = assets / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  // Writes just enough of a PNG for its size to be read: the signature, the IHDR chunk header,
  // then width and height as four-byte big-endian numbers. Width 2 becomes 00 00 00 02, so one
  // byte limits a side to 255. The trailing zeros are filler; there is no image data to decode.
  void WritePng(const std::string& relative, uint8_t width, uint8_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal starts with NUL bytes, which would
    // otherwise end the string at once.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    bytes += std::string("\0\0\0", 3) + char(width) + std::string("\0\0\0", 3) + char(height);
    bytes += std::string(13, '\0');
    Write(relative, bytes);
  }

  size_t LogLines() const { return Log::captured().size(); }

  Harness h;
  fs::path assets;
};

TEST_F(ResourcesTest, SpritesByNameOrPathShareOneCachedHandle) {
  Resources resources(assets);
  const std::shared_ptr<Sprite> card = resources.LoadSprite("rH-1");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->name(), "rH-1");
  EXPECT_EQ(card->file(), assets / "sprites/cards/rH-1.png");
  ASSERT_TRUE(card->pixel_size());
  EXPECT_EQ(*card->pixel_size(), (Vec2{2, 3}));
  // Comparing shared pointers compares addresses, so every spelling must reach the same cached
  // object, not just an equal one. The folder prefix, the extension, a leading `./` and a doubled
  // slash make no difference.
  for (const char* name :
       {"rH-1", "cards/rH-1", "cards/rH-1.png", "sprites/cards/rH-1", "./cards//rH-1"}) {
    EXPECT_EQ(resources.LoadSprite(name), card) << name;
  }
  // The same bare name in another folder is another sprite, reached by its path.
  const std::shared_ptr<Sprite> other = resources.LoadSprite("other/rH-1");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, card);
  // Dots in a name are not an extension.
  EXPECT_NE(resources.LoadSprite("chip_macao_2.5K"), nullptr);
}

TEST_F(ResourcesTest, MissingNamesGiveNull) {
  Resources resources(assets);
  // Several of these do exist, but not as sprites: `notes` is a text file, `theme` a sound and
  // `cards` a folder. `rH-1.jpg` fails because a written extension has to match the file's.
  for (const char* name : {"nope", "cards/nope", "notes", "theme", "cards", "rH-1.jpg", ""}) {
    EXPECT_EQ(resources.LoadSprite(name), nullptr) << name;
  }
  EXPECT_EQ(resources.LoadText("missing"), nullptr);
  EXPECT_FALSE(resources.Resolve(ResourceKind::kSound, "button.mp3"));
}

TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefusedWithOneLogLine) {
  Resources resources(assets);
  for (const char* name : {"/etc/passwd", "../secret", "cards/../../rH-1", "cards/..",
                           "cards\\rH-1", "C:/cards/rH-1"}) {
    // Counted anew for each name so that exactly one line is tied to the sprite load. The log
    // checks come before Resolve and NamesIn, whose own logging is not counted here.
    const size_t before = LogLines();
    EXPECT_EQ(resources.LoadSprite(name), nullptr) << name;
    ASSERT_EQ(LogLines(), before + 1) << name;
    EXPECT_NE(Log::captured().back().text.find("refused"), std::string::npos) << name;
    EXPECT_FALSE(resources.Resolve(ResourceKind::kSound, name)) << name;
    EXPECT_TRUE(resources.NamesIn(ResourceKind::kSound, name).empty()) << name;
  }
}

TEST_F(ResourcesTest, RegisteredNamesNeedNoFilesAndWinOverFiles) {
  // A folder that does not exist is accepted; lookups in it simply find nothing.
  Resources resources(fs::path(assets / "not-there"));
  // This miss comes first on purpose: it must not be remembered once the name is registered.
  EXPECT_EQ(resources.LoadSprite("Ashely"), nullptr);
  resources.Register(ResourceKind::kSprite, "dealers/Ashely");
  const std::shared_ptr<Sprite> portrait = resources.LoadSprite("Ashely");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait, resources.LoadSprite("dealers/Ashely"));
  EXPECT_FALSE(portrait->has_file());
  EXPECT_FALSE(portrait->pixel_size());

  resources.set_assets_folder(assets);
  const std::shared_ptr<Sprite> file_card = resources.LoadSprite("cards/rH-1");
  ASSERT_TRUE(file_card && file_card->has_file());
  // Registering over a sprite already loaded from a file replaces what later loads return.
  // `file_card` still holds the old handle, so the two can be compared.
  resources.Register(ResourceKind::kSprite, "cards/rH-1");
  const std::shared_ptr<Sprite> headless = resources.LoadSprite("cards/rH-1");
  ASSERT_NE(headless, nullptr);
  EXPECT_NE(headless, file_card);
  EXPECT_FALSE(headless->has_file());

  // A registration may point at a file, relative to the assets folder.
  resources.Register(ResourceKind::kSound, "jingle", "sounds/sfx/button.wav");
  EXPECT_EQ(resources.Resolve(ResourceKind::kSound, "jingle"), assets / "sounds/sfx/button.wav");
  resources.Register(ResourceKind::kSound, "voice");
  // An empty path is a result, meaning the name is known but has no file. An unknown name gives no
  // value at all.
  EXPECT_EQ(resources.Resolve(ResourceKind::kSound, "voice"), fs::path());
  EXPECT_TRUE(resources.Has(ResourceKind::kSound, "voice"));
  EXPECT_FALSE(resources.Has(ResourceKind::kSprite, "voice"));

  const size_t before = LogLines();
  resources.Register(ResourceKind::kSprite, "../escape");
  EXPECT_EQ(LogLines(), before + 1);
  EXPECT_FALSE(resources.Has(ResourceKind::kSprite, "escape"));
}

TEST_F(ResourcesTest, SoundsResolveToTheirFilesAndListByFolder) {
  Resources resources(assets);
  EXPECT_EQ(resources.Resolve(ResourceKind::kSound, "theme"), assets / "sounds/music/theme.ogg");
  EXPECT_EQ(resources.Resolve(ResourceKind::kSound, "sfx/button"),
            assets / "sounds/sfx/button.wav");
  EXPECT_FALSE(resources.Resolve(ResourceKind::kSound, "readme"));

  // Registered names are merged with those found on disk. The listing is sorted, includes
  // subfolders, and gives paths below the sounds folder without extensions.
  resources.Register(ResourceKind::kSound, "music/extra");
  using Names = std::vector<std::string>;
  EXPECT_EQ(resources.NamesIn(ResourceKind::kSound, "music"),
            (Names{"music/extra", "music/slow/night", "music/theme"}));
  EXPECT_EQ(resources.NamesIn(ResourceKind::kSound, "sounds/music/"),
            resources.NamesIn(ResourceKind::kSound, "music"));
  EXPECT_EQ(resources.NamesIn(ResourceKind::kSound, "music/slow"), (Names{"music/slow/night"}));
  EXPECT_EQ(resources.NamesIn(ResourceKind::kSound, ""),
            (Names{"music/extra", "music/slow/night", "music/theme", "sfx/button"}));
  // The argument has to match a whole folder name, so a mere prefix of `music` lists nothing.
  EXPECT_TRUE(resources.NamesIn(ResourceKind::kSound, "mus").empty());
  EXPECT_EQ(resources.NamesIn(ResourceKind::kFont, ""), (Names{"Local"}));
  EXPECT_EQ(resources.Resolve(ResourceKind::kFont, "Local"), assets / "fonts/Local.ttf");
}

TEST_F(ResourcesTest, TextAssetsAndRescans) {
  Resources resources(assets);
  const std::shared_ptr<TextAsset> data = resources.LoadText("PlayerData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), "{\"chips\": 5}");
  EXPECT_EQ(resources.LoadText("PlayerData.json"), data);

  // Created after the store has already looked at the folder, so the name stays unknown until
  // Rescan, and the failed load in between must not stick.
  WritePng("sprites/ui/logo.png", 1, 1);
  EXPECT_EQ(resources.LoadSprite("logo"), nullptr);
  resources.Rescan();
  EXPECT_NE(resources.LoadSprite("logo"), nullptr);
}

TEST_F(ResourcesTest, TheEngineKnowsItsAssetsFolder) {
  // The harness runs on the game's own assets, so the card faces are known.
  const std::shared_ptr<Sprite> face = h.engine().resources().LoadSprite("bC-1");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(h.engine().resources().assets_folder(), h.engine().assets_folder());
  EXPECT_EQ(face, h.engine().resources().LoadSprite("cards/bC-1"));
}

}  // namespace
}  // namespace engine::testing
