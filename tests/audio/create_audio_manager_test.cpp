/*
 * Checks the function that builds the game's audio manager, from the list of sound names down to
 * what is heard. The names are matched with the files in the source assets and with the loaded
 * playlist, then the scene music is switched the way scenes do it. Repeated calls must leave the
 * living manager and its music alone. The last test runs on an engine without any sound files and
 * expects silent clips in their place.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include <unistd.h>

#include "audio/CreateAudioManager.hpp"
#include "audio_test_support.hpp"

namespace audio_test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;

class CreateAudioManagerTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

TEST_F(CreateAudioManagerTest, EverySoundNameHasAFileInTheAssets) {
  const std::filesystem::path sounds =
      std::filesystem::path(VELMORA_SOURCE_ASSETS_DIR) / kSoundsFolder;
  std::vector<std::string> names = GameSoundNames();
  // The two music clips are not in GameSoundNames(), so they are added by hand: 42 names and 2
  // pieces of music make 44 files.
  names.push_back(kMenuMusic);
  names.push_back(kTableMusic);
  EXPECT_EQ(GameSoundNames().size(), 16u + 17u + 9u);
  for (const std::string& name : names)
    EXPECT_TRUE(std::filesystem::exists(sounds / (name + ".ogg"))) << name;
  EXPECT_TRUE(std::filesystem::exists(sounds / "LICENSE.txt"));
}

TEST_F(CreateAudioManagerTest, TheManagerHoldsEveryClipAndPlaysTheSceneMusic) {
  AudioManager* manager = CreateAudioManager(h.engine());
  h.step();
  ASSERT_EQ(AudioManager::Inst(), manager);
  std::vector<std::string> names;
  for (const Clip& clip : manager->Playlist()) {
    names.push_back(clip->name());
    EXPECT_GT(clip->length(), 0.0f) << clip->name();
  }
  for (const std::string& name : GameSoundNames())
    EXPECT_THAT(names, Contains(name));
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_EQ(AudioManager::Shared().musicSource->clip()->name(), kMenuMusic);
  EXPECT_TRUE(AudioManager::Shared().musicSource->loop());
  EXPECT_GT(AudioManager::Shared().musicSource->clip()->length(), 10.0f);

  // What the table does.
  if (auto* audio = AudioManager::Inst())
    audio->PlaySFX("place your bets");
  if (auto* audio = AudioManager::Inst())
    audio->PlaySFX("soft17");
  // The list is in order of playing and has the scene music first, as it started with the manager.
  EXPECT_THAT(h.played_clips(), ElementsAre(kMenuMusic, "place your bets", "soft17"));
}

TEST_F(CreateAudioManagerTest, ASecondCallLeavesTheLiveManagerAndItsMusic) {
  AudioManager* first = CreateAudioManager(h.engine());
  h.step(30);
  const float position = AudioManager::Shared().musicSource->time();
  // Asks for other music on purpose: neither a second manager nor the table music may come of it.
  CreateAudioManager(h.engine(), kTableMusic);
  h.step();
  EXPECT_EQ(AudioManager::Inst(), first);
  EXPECT_EQ(AudioManager::Shared().musicSource->clip()->name(), kMenuMusic);
  // A position that has moved on shows that the menu music was not started again.
  EXPECT_GT(AudioManager::Shared().musicSource->time(), position);
  EXPECT_THAT(h.played_clips(), ElementsAre(kMenuMusic));

  PlaySceneMusic(h.engine(), kTableMusic);  // the first switch is immediate
  EXPECT_EQ(AudioManager::Shared().musicSource->clip()->name(), kTableMusic);
  // Asking for the music already current does nothing, so the next call is free to start a
  // crossfade.
  PlaySceneMusic(h.engine(), kTableMusic);
  PlaySceneMusic(h.engine(), kMenuMusic);
  ASSERT_TRUE(AudioManager::Shared().crossfadeSource);
  h.step(10);
  h.clear_log();
  // The clip asked for is the one being faded in, so the call must stay silent. PlayBGM with a
  // different clip would log a warning here.
  PlaySceneMusic(h.engine(), kMenuMusic);  // the scene again, within the fade
  EXPECT_EQ(h.log_text(), "");
  h.advance(1.1);
  EXPECT_EQ(AudioManager::Shared().musicSource->clip()->name(), kMenuMusic);
  EXPECT_FALSE(AudioManager::Shared().crossfadeSource);
}

// Builds its engine by hand to choose the assets folder, and therefore has to turn on log capture
// and add the audio system itself. The system goes in before the manager is created.
TEST(CreateAudioManagerStandInTest, MissingSoundFilesBecomeSilentStandIns) {
  // The process id keeps test runs at the same time out of each other's folders.
  const auto base =
      std::filesystem::temp_directory_path() / ("velmora-no-sounds-" + std::to_string(::getpid()));
  engine::Log::set_capture_enabled(true);
  engine::Log::clear_capture();
  {
    engine::EngineOptions options;
    options.data_folder = base / "data";
    options.assets_folder = base / "assets";  // holds no sounds at all
    engine::Engine engine(std::move(options));
    engine.AddService(std::make_unique<engine::AudioSystem>(engine));
    AudioManager* manager = CreateAudioManager(engine);
    engine.Frame(16667);
    // Every name still gets a clip, 42 + 2 = 44, so playing by name works and the count matches
    // the one in the log.
    EXPECT_EQ(manager->Playlist().size(), GameSoundNames().size() + 2);
    EXPECT_NE(manager->PlaySFX("dealerbust"), nullptr);
    EXPECT_TRUE(manager->IsMusicPlaying());
  }
  // One message sums up all the missing files and names just the first. The captured text outlives
  // the engine, which is gone by now.
  EXPECT_THAT(
      engine::Log::captured_text(),
      ::testing::HasSubstr(
          "Sounds missing from the 'sounds' folder, played silent: 44 clips (first: button)"));
  // Comes after the block, so the engine no longer uses the folder when it is deleted.
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace audio_test
