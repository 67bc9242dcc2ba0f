/*
 * Drives the manager's music calls one frame at a time and checks three views of the result: the
 * music source, the shared class state and the stored volume. The fixture makes a manager, lets
 * one frame pass and turns the music on, as it starts off when nothing is saved. Most tests then
 * set a first clip with Start, because a fade needs something to fade from. During a fade
 * CurrentMusicClip() still gives the old clip until the end, while music()->clip() tells what the
 * source holds, so the tests compare both.
 */
#include <gmock/gmock.h>

#include "audio_test_support.hpp"

namespace audio_test {
namespace {

using ::testing::HasSubstr;

class AudioManagerMusicTest : public AudioTest {
 protected:
  void SetUp() override {
    manager = CreateAndStart();
    // Despite the name, true means the music is on, so the source is not muted.
    manager->ToggleBGMMute(true);
  }
  // Plays `clip` at once at `volume` (the music volume it leaves behind).
  void Start(const Clip& clip, float volume = 0.8f, float pitch = 1.0f) {
    // Swift takes effect within the call, so the clip can be checked without a step. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    manager->PlayBGM(clip, MusicTransition::Swift, 1.0f, volume, pitch);
    ASSERT_EQ(manager->CurrentMusicClip(), clip);
  }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerMusicTest, TheFirstSwitchIsImmediateWhateverTheTransition) {
  for (MusicTransition transition : {MusicTransition::LinearFade, MusicTransition::CrossFade}) {
    // Makes each pass a first switch again. Without the reset the second pass would ask for the
    // clip that is already current, which changes nothing, and so would prove nothing about
    // CrossFade.
    AudioManager::Shared().backgroundMusic = BackgroundMusic{};
    manager->PlayBGM(menu, transition, 2.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), menu);
    EXPECT_EQ(music()->clip(), menu);
    EXPECT_TRUE(music()->is_playing());
    EXPECT_FALSE(AudioManager::Shared().crossfadeSource);
    EXPECT_EQ(AudioManager::Shared().backgroundMusic.NextClip, nullptr);
  }
}

TEST_F(AudioManagerMusicTest, PlayingTheCurrentClipAgainChangesNothing) {
  Start(menu);
  // Moves the position off zero, so that a restart of the clip would show.
  h.advance(1.0);
  const float position = music()->time();
  // Volume, pitch and start position all differ from the ones in force, so applying any one of
  // them would fail a check below.
  manager->PlayBGM(menu, MusicTransition::Swift, 1.0f, 0.2f, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(music()->time(), position);
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(music()->pitch(), 1.0f);
}

TEST_F(AudioManagerMusicTest, AnImmediateSwitchHonoursPositionPitchAndVolume) {
  struct Case {
    float pitch;
    float applied;
  };
  // Pitch is held to -3 to 3: 5 becomes 3, -7 becomes -3, and 1.2 passes unchanged.
  for (const Case& c : {Case{5.0f, 3.0f}, Case{-7.0f, -3.0f}, Case{1.2f, 1.2f}}) {
    // Each pass needs a new clip object, since a request for the current clip is ignored. The
    // shared name does not matter, because clips are compared by identity.
    Clip clip = AudioClip::Create("piece", 30.0f);
    // A fade of zero length switches at once, even though LinearFade is asked for.
    manager->PlayBGM(clip, MusicTransition::LinearFade, 0.0f, 0.4f, c.pitch, 12.0f);
    EXPECT_EQ(manager->CurrentMusicClip(), clip);
    EXPECT_FLOAT_EQ(music()->pitch(), c.applied);
    EXPECT_FLOAT_EQ(music()->time(), 12.0f);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.4f);
  }
  // The volume given to PlayBGM is also the one saved when the manager goes. The step lets the
  // destruction happen, and `manager` must not be used after it.
  h.engine().Destroy(&manager->game_object());
  h.step();
  EXPECT_FLOAT_EQ(prefs().GetFloat("BGMVol"), 0.4f);
}

TEST_F(AudioManagerMusicTest, ALinearFadeGoesDownThenUpOverTwiceTheDuration) {
  Start(menu, 0.8f, 1.5f);
  // Takes the old clip well past its start, so that the near-zero time seen at the switch can only
  // belong to the new clip.
  h.advance(3.0);
  // The duration counts for each half: 2 seconds are about 120 frames down and 120 more up, so the
  // whole fade takes about 240.
  manager->PlayBGM(table, MusicTransition::LinearFade, 2.0f);
  EXPECT_EQ(manager->CurrentMusicClip(), menu);
  int switched = -1;
  int done = -1;
  float pitch_at_switch = 0.0f;
  // Stops once the manager reports the new clip. The limit of 260 leaves some frames over the
  // expected 240 and keeps a stuck fade from looping forever.
  for (int frame = 1; frame <= 260 && done < 0; ++frame) {
    h.step();
    if (frame == 60) {
      EXPECT_EQ(music()->clip(), menu);
      // Halfway down: 0.8 * (1 - 60/120) = 0.4.
      EXPECT_NEAR(music()->volume(), 0.4f, 0.01f);
    }
    // Catches only the first frame with the new clip, where the source is silent and still has the
    // old pitch.
    if (switched < 0 && music()->clip() == table) {
      switched = frame;
      pitch_at_switch = music()->pitch();
      EXPECT_FLOAT_EQ(music()->volume(), 0.0f);
      EXPECT_LT(music()->time(), 0.001f);  // the new clip starts from its beginning
    }
    if (switched > 0 && frame == switched + 60) {
      EXPECT_NEAR(music()->volume(), 0.4f, 0.01f);
    }
    if (manager->CurrentMusicClip() == table)
      done = frame;
  }
  // The tolerances allow for the frame length not dividing the fade exactly.
  EXPECT_NEAR(switched, 120, 1);
  EXPECT_NEAR(done, 240, 2);
  // The new pitch waits for the end of the fade: it is still 1.5 at the switch and 1.0 only when
  // all is done.
  EXPECT_FLOAT_EQ(pitch_at_switch, 1.5f);
  EXPECT_FLOAT_EQ(music()->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
  EXPECT_EQ(AudioManager::Shared().backgroundMusic.NextClip, nullptr);
  EXPECT_TRUE(music()->is_playing());
}

TEST_F(AudioManagerMusicTest, ACrossFadeBringsTheNewClipInOnASecondSource) {
  Start(menu);
  // The current volume is passed only to reach the pitch argument behind it.
  manager->PlayBGM(table, MusicTransition::CrossFade, 2.0f, manager->MusicVolume(), 1.2f);
  ASSERT_TRUE(AudioManager::Shared().crossfadeSource);
  AudioSource* second = AudioManager::Shared().crossfadeSource.get();
  EXPECT_EQ(second->clip(), table);
  // The second source starts silent but already has its final pitch, unlike in a linear fade,
  // where the pitch comes last.
  EXPECT_FLOAT_EQ(second->volume(), 0.0f);
  EXPECT_FLOAT_EQ(second->pitch(), 1.2f);
  EXPECT_EQ(second->priority(), 0);
  EXPECT_TRUE(second->loop());
  EXPECT_EQ(SourcesOn(manager->game_object()), 2);

  // Halfway through the 120 frames the sources meet: 0.8 falls to 0.4 while 0 rises to 0.4.
  h.step(60);
  EXPECT_NEAR(music()->volume(), 0.4f, 0.01f);
  EXPECT_NEAR(second->volume(), 0.4f, 0.01f);
  manager->ToggleBGMMute(false);
  h.step();
  EXPECT_TRUE(second->mute());  // the music toggle reaches both sources
  manager->ToggleBGMMute(true);

  // The reference turns false once the component is destroyed, which the raw pointer `second`
  // cannot tell. `second` must not be used after the loop.
  const engine::Ref<AudioSource> second_ref(second);
  float position = 0.0f;
  // The 60 frames above and the one taken for the mute check have already passed.
  int frames = 61;
  while (AudioManager::Shared().crossfadeSource && frames < 200) {
    // Read before each step, so the last value is from the frame before the hand-over. The 0.05
    // allowed below covers that one frame, about 0.02 seconds at pitch 1.2.
    position = AudioManager::Shared().crossfadeSource->time();
    h.step();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1);
  EXPECT_EQ(manager->CurrentMusicClip(), table);
  EXPECT_EQ(music()->clip(), table);
  EXPECT_NEAR(music()->time(), position, 0.05f);  // carries on where the second source was
  EXPECT_FLOAT_EQ(music()->pitch(), 1.2f);
  EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
  // The shared reference is already empty here; the component itself is checked one frame later.
  h.step();
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(SourcesOn(manager->game_object()), 1);
}

TEST_F(AudioManagerMusicTest, ATransitionWhileOneIsPendingWarnsAndChangesNothing) {
  Start(menu);
  manager->PlayBGM(table, MusicTransition::CrossFade, 2.0f);
  h.step(10);
  // Empties the log so that the whole text can be compared, which also proves that the warning
  // comes once.
  h.clear_log();
  manager->PlayBGM(lounge, MusicTransition::LinearFade, 1.0f);
  EXPECT_EQ(h.log_text(),
            "Trying to perform a transition on the background music while one is still active");
  EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::kWarning);
  EXPECT_EQ(AudioManager::Shared().backgroundMusic.NextClip, table);
  EXPECT_EQ(AudioManager::Shared().backgroundMusic.MusicTransition, MusicTransition::CrossFade);
  // An immediate switch ends the transition.
  manager->PlayBGM(lounge, MusicTransition::Swift);
  EXPECT_EQ(music()->clip(), lounge);
  EXPECT_EQ(AudioManager::Shared().backgroundMusic.NextClip, nullptr);
  EXPECT_FALSE(AudioManager::Shared().crossfadeSource);
  // Longer than the 120 frames of the abandoned fade, so anything left of it would have brought in
  // `table` by now.
  h.step(200);
  EXPECT_EQ(manager->CurrentMusicClip(), lounge);
}

// With a target volume of 0 both halves are over as soon as they are looked at: the first step
// swaps the clip, the second makes it current. The 2 seconds asked for play no part.
TEST_F(AudioManagerMusicTest, AtMusicVolumeZeroALinearFadeTakesTwoSteps) {
  Start(menu, 0.0f);
  manager->PlayBGM(table, MusicTransition::LinearFade, 2.0f);
  h.step();
  EXPECT_EQ(music()->clip(), table);
  EXPECT_EQ(manager->CurrentMusicClip(), menu);
  h.step();
  EXPECT_EQ(manager->CurrentMusicClip(), table);
}

TEST_F(AudioManagerMusicTest, StoppingTheMusicDoesNotCancelAFade) {
  Start(menu);
  manager->PlayBGM(table, MusicTransition::LinearFade, 1.0f);
  h.step(10);
  manager->StopBGM();
  EXPECT_FALSE(manager->IsMusicPlaying());
  // 65 frames in all, just past the middle of a fade with 60 frames each way. The swap starts the
  // new clip, so music that was stopped is heard again.
  h.step(55);
  EXPECT_EQ(music()->clip(), table);
  EXPECT_TRUE(manager->IsMusicPlaying());
  // 135 frames in all, past the end at about 120.
  h.step(70);
  EXPECT_EQ(manager->CurrentMusicClip(), table);
}

TEST_F(AudioManagerMusicTest, PauseAndResumeActOnTheMusicSourceOnly) {
  Start(menu);
  h.step(30);
  manager->PauseBGM();
  EXPECT_FALSE(manager->IsMusicPlaying());
  const float held = music()->time();
  // The frames go on while the music is paused, so an equal position afterwards shows that the
  // source stood still.
  h.step(30);
  manager->ResumeBGM();
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_FLOAT_EQ(music()->time(), held);
  EXPECT_EQ(manager->CurrentMusicClip(), menu);
}

// Two clips with one name must count as different, or the manager would take the new theme for the
// current one and do nothing.
TEST_F(AudioManagerMusicTest, ClipsWithTheSameNameStillFadeThrough) {
  for (MusicTransition transition : {MusicTransition::CrossFade, MusicTransition::LinearFade}) {
    Clip old_theme = AudioClip::Create("theme", 30.0f);
    Clip new_theme = AudioClip::Create("theme", 30.0f);
    Start(old_theme);
    h.step(30);
    manager->PlayBGM(new_theme, transition, 0.5f);
    // Half of the 30 frames that 0.5 seconds take, so both kinds of fade are under way and still
    // have the old clip on the music source.
    h.step(15);
    EXPECT_EQ(music()->clip(), old_theme);
    EXPECT_LT(music()->volume(), 0.8f);  // it is really fading
    // 75 frames in all, enough also for the linear fade, which needs 60.
    h.step(60);
    EXPECT_EQ(manager->CurrentMusicClip(), new_theme);
    EXPECT_EQ(music()->clip(), new_theme);
    EXPECT_FALSE(AudioManager::Shared().crossfadeSource);
    EXPECT_EQ(AudioManager::Shared().backgroundMusic.NextClip, nullptr);
  }
}

TEST_F(AudioManagerMusicTest, NamesAndPathsThatGiveNoClipLeaveTheMusicAlone) {
  Start(menu);
  h.clear_log();
  manager->PlayBGM("missing", MusicTransition::CrossFade, 1.0f);
  EXPECT_EQ(h.log_text(), "missing does not exist in the playlist.");
  h.clear_log();
  manager->PlayBGMFromPath("music/none");
  EXPECT_EQ(h.log_text(), "AudioClip 'music/none' not found at location " + h.data_dir().string() +
                              "/Resources/music/none");
  EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::kError);
  h.clear_log();
  // A path that climbs out with `..` gets a message of its own instead of the one for a clip that
  // was not found.
  manager->PlayBGMFromPath("../outside");
  EXPECT_THAT(h.log_text(), HasSubstr("is refused"));
  EXPECT_EQ(manager->CurrentMusicClip(), menu);
  EXPECT_EQ(music()->clip(), menu);
}

TEST_F(AudioManagerMusicTest, MusicByNameAndByPath) {
  manager->PlayBGM("lounge");
  EXPECT_EQ(manager->CurrentMusicClip(), lounge);
  Clip registered = AudioClip::Create("night", 40.0f);
  // Registering the clip under its path lets the lookup succeed without a file.
  h.audio().clips().Register("music/night", registered);
  manager->PlayBGMFromPath("music/night", MusicTransition::CrossFade, 0.5f);
  // One frame more than the 30 that half a second takes.
  h.step(31);
  EXPECT_EQ(manager->CurrentMusicClip(), registered);
}

}  // namespace
}  // namespace audio_test
