/*
 * Drives audio sources through the harness and compares their own state with what the null device
 * and the played-clip list recorded. Setters and the play, pause and stop calls act at once, but
 * positions move and clips end only as frames are stepped. A frame lasts 0.016667 s, so the
 * expected positions are frame counts times that, scaled by pitch. Log lines are checked where a
 * call is refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(const std::string& name = "Speaker") {
    GameObject* object = h.engine().CreateObject(name);
    auto* source = object->AddComponent<AudioSource>();
    // Play-on-awake is switched off so that a source starts only when a test calls Play.
    source->set_play_on_awake(false);
    return source;
  }
  NullAudioDevice& device() { return *h.audio().null_device(); }

  Harness h;
  // One second long, so a position in seconds is also the fraction played.
  AudioClipPtr second = AudioClip::Create("beep", 1.0f);
};

TEST_F(AudioSourceTest, PositionFollowsTheGameClockAndAClipStopsAtItsEnd) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  source->Play();
  h.step(30);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), 30 * 0.016667, 1e-4);
  // 60 * 0.016667 = 1.00002 s. With exact sixtieths the end could fall on either side of frame 60,
  // which is checked below.
  h.step(30);  // 60 frames are a hair over one second
  EXPECT_FALSE(source->is_playing());
  // A clip that ends by itself also rewinds, so the next Play begins at 0.
  EXPECT_EQ(source->time(), 0.0f);
  const auto finishes = device().events(AudioEventKind::kFinish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].frame, 60);
  EXPECT_EQ(finishes[0].clip, "beep");
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchScalesTheSpeed) {
  struct Case {
    float pitch;
    bool loop;
    int frames;
    bool playing;
    float position;
  };
  // Position is frames * 0.016667 * pitch. For pitch -1 that is 15 frames or 0.250005 s back from
  // the end at 1, giving 0.749995. Pitch 0 never reaches an end, so the source still counts as
  // playing.
  const Case cases[] = {
      {2.0f, false, 30, false, 0.0f},       // twice as fast: over after half a second
      {2.0f, true, 36, true, 0.2000240f},   // 1.200024 s of clip, wrapped
      {0.5f, false, 60, true, 0.500010f},   // half speed: half way after a second
      {-1.0f, false, 15, true, 0.749995f},  // backwards from the end
      {0.0f, false, 120, true, 0.0f},       // standing still
  };
  for (const Case& c : cases) {
    // Each case gets a source of its own. Those of earlier cases may still be running, which does
    // not matter because just the new one is read.
    AudioSource* source = MakeSource();
    source->set_clip(second);
    source->set_pitch(c.pitch);
    source->set_loop(c.loop);
    source->Play();
    h.step(c.frames);
    EXPECT_EQ(source->is_playing(), c.playing) << "pitch " << c.pitch;
    EXPECT_NEAR(source->time(), c.position, 1e-4) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, PropertiesAreClampedToTheirRanges) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  struct Case {
    float in;
    float volume;
    float pitch;
  };
  // The same input goes to both setters to show their different ranges: 5 becomes volume 1 and
  // pitch 3, while -2 becomes volume 0 but stays a valid pitch of -2.
  for (const Case& c : {Case{1.5f, 1.0f, 1.5f}, Case{-2.0f, 0.0f, -2.0f}, Case{5.0f, 1.0f, 3.0f},
                        Case{-7.0f, 0.0f, -3.0f}}) {
    source->set_volume(c.in);
    source->set_pitch(c.in);
    EXPECT_EQ(source->volume(), c.volume) << c.in;
    EXPECT_EQ(source->pitch(), c.pitch) << c.in;
  }
  // The position is limited by the clip, here 1 s, so a clip has to be set for this check.
  source->set_time(4.0f);
  EXPECT_EQ(source->time(), 1.0f);
  source->set_priority(300);
  EXPECT_EQ(source->priority(), 256);
  source->set_spatial_blend(2.0f);
  EXPECT_EQ(source->spatial_blend(), 1.0f);
}

TEST_F(AudioSourceTest, NotANumberIsRefusedWithALogLine) {
  AudioSource* source = MakeSource();
  // 0.5 differs from the default, so the check can tell a kept value from a reset one.
  source->set_volume(0.5f);
  source->set_volume(std::nanf(""));
  source->set_pitch(std::nanf(""));
  EXPECT_EQ(source->volume(), 0.5f);
  EXPECT_EQ(source->pitch(), 1.0f);
  EXPECT_THAT(h.log_text(), ::testing::HasSubstr("a volume that is not a number is ignored"));
}

TEST_F(AudioSourceTest, PlayStartsWhereThePositionWasSetElseFromTheStart) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  // Setting the time on a stopped source chooses where the next Play begins.
  source->set_time(0.25f);
  source->Play();
  EXPECT_EQ(source->time(), 0.25f);
  h.step(6);
  // The start position is used up by the first Play: this one goes back to 0, not to 0.25.
  source->Play();  // a restart
  EXPECT_EQ(source->time(), 0.0f);
  source->set_time(0.5f);
  // Stop discards the position, unlike Pause.
  source->Stop();
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PausedSourcesHoldTheirPlaceAndResumeFromIt) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  source->Play();
  h.step(12);
  source->Pause();
  // 12 frames, about 0.2 s. The 30 frames that follow must add nothing, and the 6 after Resume
  // bring it to about 0.3 s.
  const float held = source->time();
  h.step(30);
  EXPECT_FALSE(source->is_playing());
  EXPECT_TRUE(source->is_paused());
  EXPECT_EQ(source->time(), held);
  source->Resume();
  h.step(6);
  EXPECT_TRUE(source->is_playing());
  EXPECT_NEAR(source->time(), held + 6 * 0.016667, 1e-4);

  source->Stop();
  // Resume acts on a paused source; Stop has ended the pause, so there is nothing to continue.
  source->Resume();  // a stopped source stays stopped
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, TheDeviceRecordsWhatHappenedAndWhen) {
  AudioSource* source = MakeSource("Music");
  // Drops whatever making the source recorded, so the list below starts with set_clip.
  device().clear();
  source->set_clip(second);
  source->set_mute(true);
  source->Play();
  h.step(3);
  source->Pause();
  source->Resume();
  source->Stop();
  std::vector<std::string> seen;
  // Turns an event into text such as "change clip @0": the kind, the property if there is one, and
  // the frame. Comparing the whole list checks order and timing together.
  for (const AudioEvent& event : device().events()) {
    seen.push_back(std::string(ToString(event.kind)) +
                   (event.property.empty() ? "" : " " + event.property) + " @" +
                   std::to_string(event.frame));
  }
  EXPECT_THAT(seen, ElementsAre("change clip @0", "change mute @0", "play @0", "pause @3",
                                "resume @3", "stop @3"));
  // Muting does not prevent playing: the play event is still recorded and carries the flag.
  EXPECT_TRUE(device().events(AudioEventKind::kPlay)[0].muted);
  EXPECT_EQ(device().events(AudioEventKind::kPlay)[0].object_name, "Music");
}

TEST_F(AudioSourceTest, EveryPlayWithAClipIsInThePlayedList) {
  AudioSource* source = MakeSource();
  source->Play();  // no clip: nothing is played
  source->set_clip(second);
  source->Play();
  // A one-shot runs beside the source's own clip and is counted separately, yet both appear in the
  // played list.
  source->PlayOneShot(AudioClip::Create("ding", 0.2f));
  EXPECT_THAT(h.played_clips(), ElementsAre("beep", "ding"));
  EXPECT_EQ(source->one_shots_playing(), 1);
  // 13 frames are about 0.217 s, just past the end of the one-shot.
  h.step(13);  // 0.2 s of one-shot
  EXPECT_EQ(source->one_shots_playing(), 0);
}

TEST_F(AudioSourceTest, InactiveSourcesCannotPlayAndDeactivationStops) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  source->game_object().SetActive(false);
  // The refused Play is not remembered: after reactivation the test has to call Play again.
  source->Play();
  EXPECT_FALSE(source->is_playing());
  EXPECT_THAT(h.log_text(), ::testing::HasSubstr("Can not play a disabled audio source"));
  source->game_object().SetActive(true);
  source->Play();
  source->game_object().SetActive(false);
  EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectWakes) {
  // The builder sets the clip before the object wakes, so there is something to start.
  // Play-on-awake is left at its default here, which MakeSource would have turned off.
  Prefab prefab{"Radio", TransformKind::kWorld, [this](GameObject& root) {
                  auto* source = root.AddComponent<AudioSource>();
                  source->set_clip(second);
                  source->set_loop(true);
                }};
  GameObject* radio = h.engine().Instantiate(prefab);
  EXPECT_TRUE(radio->GetComponent<AudioSource>()->is_playing());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  source->Play();
  h.step(5);
  // The new clip does not start by itself, and the old position is not carried over to it.
  source->set_clip(AudioClip::Create("other", 2.0f));
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheSystem) {
  AudioSource* source = MakeSource();
  source->set_clip(second);
  source->Play();
  // Counted before the destruction, so the check does not depend on how many sources exist.
  const size_t before = h.audio().sources().size();
  h.engine().Destroy(&source->game_object());
  h.step();
  EXPECT_EQ(h.audio().sources().size(), before - 1);
  // Destroying a playing source must tell the device to stop, or its voice would stay counted as
  // playing.
  EXPECT_EQ(device().events(AudioEventKind::kStop).size(), 1u);
  EXPECT_EQ(device().playing_voices(), 0);
}

}  // namespace
}  // namespace engine::testing
