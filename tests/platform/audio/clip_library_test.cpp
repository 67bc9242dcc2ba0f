/*
 * Checks how a ClipLibrary turns relative paths into clips: which paths it refuses, what a loaded
 * clip reports, and how registered clips and files on disk merge into one listing. Tests that read
 * from disk build a TempAssets folder, fill it, then give its root to the library. The refusal
 * test also reads the static log capture, so it clears that before the calls it wants to observe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio_test_files.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/engine/log.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Names(const std::vector<AudioClipPtr>& clips) {
  std::vector<std::string> names;
  for (const auto& clip : clips)
    names.push_back(clip->name());
  return names;
}

TEST(ClipLibraryTest, PathsMustStayInsideTheAssetsFolder) {
  struct Case {
    const char* path;
    bool safe;
  };
  // Any `..` part counts against a path, even where it stays inside: "sounds/.." resolves to the
  // assets folder itself and is still refused.
  const Case cases[] = {
      {"sounds/card", true},  {"card", true},        {"sounds/./card", true},
      {"/etc/passwd", false}, {"../secret", false},  {"sounds/../../x", false},
      {"sounds/..", false},   {"//server/x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipLibrary::IsSafePath(c.path), c.safe) << c.path;
}

TEST(ClipLibraryTest, RefusedPathsLoadNothingAndSaySo) {
  TempAssets assets;
  // This file really exists one level above the root, so a null result below means refusal and not
  // a missing file.
  assets.AddWav("../outside.wav", 0.1f);
  ClipLibrary library(assets.root());
  Log::set_capture_enabled(true);
  Log::clear_capture();
  EXPECT_EQ(library.Load("../outside"), nullptr);
  EXPECT_EQ(library.Load(assets.root().string() + "/x"), nullptr);
  EXPECT_TRUE(library.LoadAll("..").empty());
  EXPECT_THAT(Log::captured_text(), HasSubstr("Resource path '../outside' is refused"));
}

TEST(ClipLibraryTest, FilesGiveNamedClipsWithTheirLengthOncePerPath) {
  TempAssets assets;
  assets.AddWav("sounds/place your bets.wav", 0.75f);
  ClipLibrary library(assets.root());
  AudioClipPtr clip = library.Load("sounds/place your bets");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "place your bets");
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);
  EXPECT_EQ(library.Load("sounds/place your bets"), clip);
  EXPECT_EQ(library.Load("sounds/place your bets.wav"), library.Load("sounds/place your bets.wav"));
  EXPECT_EQ(library.Load("sounds/nothing"), nullptr);
  // The samples stay on disk until a device asks for them.
  auto pcm = clip->LoadPcm();
  ASSERT_NE(pcm, nullptr);
  // 0.75 s at 8000 Hz gives 6000 frames.
  EXPECT_EQ(pcm->frames(), 6000);
}

TEST(ClipLibraryTest, RegisteredClipsComeBeforeFilesAndFoldersListInPathOrder) {
  TempAssets assets;
  assets.AddWav("sounds/b.wav", 0.1f);
  assets.AddWav("sounds/voice/21.wav", 0.2f);
  assets.AddWav("sounds/a.wav", 0.1f);
  assets.AddBytes("sounds/readme.txt", "not a sound");
  assets.AddBytes("sounds/broken.wav", "RIFF but nothing else");
  assets.AddWav("other/c.wav", 0.1f);
  ClipLibrary library(assets.root());
  AudioClipPtr made = AudioClip::Create("b", 3.0f);
  library.Register("sounds/b", made);
  library.Register("sounds/aa", AudioClip::Create("aa", 1.0f));

  EXPECT_EQ(library.Load("sounds/b"), made);
  const auto all = library.LoadAll("sounds/");
  // The order follows the full path, not the name: "sounds/voice/21" sorts after "sounds/b". The
  // text file and the undecodable WAV are left out, and "sounds/b" appears once although it is
  // both registered and on disk.
  EXPECT_THAT(Names(all), ElementsAre("a", "aa", "b", "21"));
  EXPECT_EQ(all[2], made);
  EXPECT_TRUE(library.LoadAll("empty").empty());
  // The four clips under "sounds/" plus "other/c".
  EXPECT_EQ(library.LoadAll("").size(), 5u);
}

}  // namespace
}  // namespace engine::testing
