// The manager's class-wide state belongs to one engine: a second run of the game (a second test
// harness) starts from the state the class is loaded with.
#include <gtest/gtest.h>

#include "audio/AudioManager.hpp"
#include "audio/CreateAudioManager.hpp"
#include "platform/testing/harness.hpp"

namespace audio_test {
namespace {

// The first run changes the volume and the transition time and ends with the exit call, after
// which Inst() gives null in that engine. Each of these would show in the second run if the state
// were held per process.
TEST(AudioManagerPerEngineTest, ASecondRunSeesNothingOfTheFirst) {
  {
    engine::testing::Harness first;
    AudioManager* manager = CreateAudioManager(first.engine());
    first.step();
    ASSERT_EQ(AudioManager::Inst(), manager);
    ASSERT_TRUE(AudioManager::Shared().musicSource);
    manager->SetBGMVolume(0.25f);
    AudioManager::Shared().transitionTime = 4.0f;
    manager->OnApplicationExit();
  }
  engine::testing::Harness second;
  const AudioManager::ClassState& shared = AudioManager::Shared();
  EXPECT_EQ(AudioManager::Inst(), nullptr);
  EXPECT_TRUE(shared.alive);
  EXPECT_FALSE(shared.inst);
  EXPECT_FALSE(shared.musicSource);
  EXPECT_FLOAT_EQ(shared.currentMusicVol, 0.0f);
  EXPECT_FLOAT_EQ(shared.transitionTime, 0.0f);
  EXPECT_FLOAT_EQ(shared.savedPitch, 1.0f);
  EXPECT_EQ(shared.backgroundMusic.CurrentClip, nullptr);
}

// Shared state follows the engine made last: Inst() is empty as soon as `inner` exists, although
// the outer manager lives on. When the block ends and `inner` is destroyed, the outer engine's
// state is in force again, untouched, and its music still plays.
TEST(AudioManagerPerEngineTest, ARunMadeWhileAnotherLivesHasItsOwnManager) {
  engine::testing::Harness outer;
  AudioManager* outer_manager = CreateAudioManager(outer.engine());
  outer.step();
  {
    engine::testing::Harness inner;
    EXPECT_EQ(AudioManager::Inst(), nullptr);
    AudioManager* inner_manager = CreateAudioManager(inner.engine());
    inner.step();
    EXPECT_EQ(AudioManager::Inst(), inner_manager);
  }
  EXPECT_EQ(AudioManager::Inst(), outer_manager);
  outer.step();
  EXPECT_TRUE(outer_manager->IsMusicPlaying());
}

}  // namespace
}  // namespace audio_test
