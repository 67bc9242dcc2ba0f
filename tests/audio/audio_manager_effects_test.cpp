/*
 * Plays sound effects through the manager and checks what each call creates and when it ends. A
 * playing effect is a temporary child object with an AudioSource and a SoundEffect, listed in
 * `sfxPool` while its time counts down. Leaving the pool and losing the object are separate
 * moments, so many tests step one more frame before counting live effects. Frame counts assume 60
 * frames a second, and the fixture's clips last 0.5 s (`card`) and 0.25 s (`chip`).
 */
#include <gmock/gmock.h>

#include <cmath>

#include "audio_test_support.hpp"
#include "platform/engine/game_object.hpp"

namespace audio_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AudioManagerEffectsTest : public AudioTest {
 protected:
  void SetUp() override { manager = CreateAndStart(); }
  // The SoundEffect sits on the same object as the source, so the pointer a play call returns is
  // enough to reach the countdown, the callback and the original volume.
  SoundEffect* EffectOf(AudioSource* source) {
    return source->game_object().GetComponent<SoundEffect>();
  }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerEffectsTest, ANameOutsideThePlaylistPlaysNothingAndWarns) {
  h.clear_log();
  EXPECT_EQ(manager->PlaySFX("nothing"), nullptr);
  EXPECT_EQ(manager->RepeatSFX("nothing", 2), nullptr);
  EXPECT_EQ(manager->PlayOneShot("nothing"), nullptr);
  EXPECT_EQ(manager->PlayClipAtPoint("nothing", engine::Vec3{}), nullptr);
  const auto lines = engine::Log::captured();
  // Four calls must give four lines, one warning each.
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.level, engine::LogLevel::kWarning);
    EXPECT_EQ(line.text, "nothing does not exist in the playlist.");
  }
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_TRUE(manager->sfxPool.empty());
}

TEST_F(AudioManagerEffectsTest, TheShortFormPlaysAtTheEffectsVolumeSquared) {
  manager->SetSFXVolume(0.5f);
  AudioSource* source = manager->PlaySFX("card");
  ASSERT_NE(source, nullptr);
  // The short form passes the effects volume as the relative volume, which is then multiplied by
  // the effects volume again: 0.5 * 0.5 = 0.25. `originalVolume` keeps the relative 0.5.
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_FLOAT_EQ(EffectOf(source)->originalVolume, 0.5f);
  EXPECT_FLOAT_EQ(EffectOf(source)->time, 0.5f);
  // A new effects volume rescales live effects from their original volume: 1.0 * 0.5 = 0.5.
  manager->SetSFXVolume(1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  // A relative volume: the effect plays at the effects volume times it.
  AudioSource* quiet = manager->PlaySFX("chip", engine::Vec2{}, 1.0f, 0.3f);
  EXPECT_FLOAT_EQ(quiet->volume(), 0.3f);
}

TEST_F(AudioManagerEffectsTest, EffectsAreTemporaryChildrenOfTheManager) {
  AudioSource* flat = manager->PlaySFX("card", engine::Vec2{1.0f, 2.0f}, 1.0f, 1.0f, false, 1.5f);
  AudioSource* spatial = manager->PlayClipAtPoint(chip, engine::Vec3{3.0f, 4.0f, 5.0f}, 0.5f);
  for (AudioSource* source : {flat, spatial}) {
    EXPECT_EQ(source->game_object().name(), "TempAudio");
    EXPECT_EQ(source->game_object().parent(), &manager->game_object());
    EXPECT_EQ(source->rolloff_mode(), engine::AudioRolloffMode::kLogarithmic);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(EffectOf(source)->Source(), source);
  }
  // A 2D position is placed at z = 0.
  EXPECT_EQ(flat->transform().position(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(flat->spatial_blend(), 0.0f);
  EXPECT_FLOAT_EQ(flat->pitch(), 1.5f);
  EXPECT_EQ(spatial->transform().position(), (engine::Vec3{3.0f, 4.0f, 5.0f}));
  EXPECT_EQ(spatial->spatial_blend(), 1.0f);
  EXPECT_EQ(spatial->max_distance(), 50.0f);
  EXPECT_EQ(EffectOf(flat)->Name(), "card");
  // This is the clip's own length, not the 1 s the effect was asked to last.
  EXPECT_FLOAT_EQ(EffectOf(flat)->Length(), 0.5f);
  EXPECT_THAT(h.played_clips(), ElementsAre("card", "chip"));
  manager->SetSFXVolume(0.5f);  // the short 3D form plays at the effects volume squared too
  EXPECT_FLOAT_EQ(manager->PlayClipAtPoint("chip", engine::Vec3{})->volume(), 0.25f);
}

TEST_F(AudioManagerEffectsTest, ASingletonEffectIsExtendedInsteadOfPlayedAgain) {
  // `true` makes this a singleton, which later calls for the same clip find and reuse.
  AudioSource* first = manager->PlaySFX("chip", true);
  // Six frames take 0.1 s off the 0.25 s, so the reset to 0.25 below can be seen.
  h.step(6);
  SoundEffect* effect = EffectOf(first);
  EXPECT_LT(effect->time, 0.25f);
  // The flag is not needed here: the call finds the earlier singleton, returns its source and
  // starts no second sound.
  AudioSource* again = manager->PlaySFX("chip");
  EXPECT_EQ(again, first);
  EXPECT_EQ(manager->sfxPool.size(), 1u);
  EXPECT_FLOAT_EQ(effect->time, 0.25f);
  EXPECT_FLOAT_EQ(effect->duration, 0.25f);
  EXPECT_THAT(h.played_clips(), ElementsAre("chip"));
  // A plain effect of the same clip is not found by later calls: they start their own.
  manager->PlaySFX("card");
  EXPECT_NE(manager->PlaySFX("card", true), nullptr);
  EXPECT_EQ(manager->sfxPool.size(), 3u);
  // Repeats find it too, and get its time set to their own; one-shots never look.
  EXPECT_EQ(manager->RepeatSFX("chip", 4), first);
  // Four repeats of a 0.25 s clip give 1.0 s.
  EXPECT_FLOAT_EQ(effect->time, 1.0f);
  EXPECT_NE(manager->PlayOneShot("chip"), first);
  EXPECT_EQ(manager->sfxPool.size(), 4u);
}

TEST_F(AudioManagerEffectsTest, TheDurationLoopsOrCutsTheClip) {
  struct Case {
    float duration;
    bool loops;
    int frames_to_retire;  // from the frame after the call
  };
  // The clip loops only when the duration exceeds its 0.5 s. At 60 frames a second 1.2 s is 72
  // frames, 0.2 s is 12 and 0.5 s is 30; an equal duration plays once without looping.
  for (const Case& c : {Case{1.2f, true, 72}, Case{0.2f, false, 12}, Case{0.5f, false, 30}}) {
    AudioSource* source = manager->PlaySFX(card, engine::Vec2{}, c.duration, 1.0f);
    EXPECT_EQ(source->loop(), c.loops) << c.duration;
    // A Ref turns false when its component is destroyed, so it can still be tested after the
    // object has gone.
    const engine::Ref<SoundEffect> effect(EffectOf(source));
    h.step(c.frames_to_retire - 1);
    EXPECT_TRUE(effect) << c.duration;
    h.step();
    EXPECT_TRUE(manager->sfxPool.empty()) << c.duration;
    h.step();
    EXPECT_FALSE(effect) << c.duration;  // its object went at the end of that frame
  }
}

TEST_F(AudioManagerEffectsTest, RepeatsLoopForTheirCountOrForEver) {
  // A count of -1 is held as an infinite time, so the countdown can never end it.
  AudioSource* forever = manager->RepeatSFX("card", -1);
  EXPECT_TRUE(forever->loop());
  EXPECT_TRUE(std::isinf(EffectOf(forever)->time));
  AudioSource* thrice = manager->RepeatSFX("chip", 3);
  EXPECT_TRUE(thrice->loop());
  // 3 * 0.25 s = 0.75 s.
  EXPECT_FLOAT_EQ(EffectOf(thrice)->duration, 0.75f);
  bool called = false;
  // A count of 0 still plays the clip once, for its full 0.25 s.
  AudioSource* once =
      manager->RepeatSFX(chip, engine::Vec2{}, 0, 1.0f, false, 1.0f, [&] { called = true; });
  EXPECT_FALSE(once->loop());
  EXPECT_FLOAT_EQ(EffectOf(once)->duration, 0.25f);

  h.advance(10.0);
  EXPECT_TRUE(called);
  ASSERT_EQ(manager->sfxPool.size(), 1u);
  EXPECT_EQ(manager->sfxPool[0]->Source(), forever);
  EXPECT_TRUE(forever->is_playing());
  bool stopped_called = false;
  // Set on the live effect to show that stopping, unlike running out of time, does not call back.
  EffectOf(forever)->callback = [&] { stopped_called = true; };
  manager->StopAllSFX();
  EXPECT_TRUE(manager->sfxPool.empty());
  // The pool is empty at once, but the objects go only as the frame runs.
  h.step();
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_FALSE(stopped_called);
}

TEST_F(AudioManagerEffectsTest, OneEffectRetiresPerFrameTheNewestFirst) {
  std::vector<std::string> retired;
  auto note = [&](const std::string& name) {
    // `name` is copied because the callback runs long after `note` has returned, while `retired`
    // is shared by reference.
    return [&, name] {
      retired.push_back(name + "@" + std::to_string(h.engine().time().frame_count()));
    };
  };
  const int64_t start = h.engine().time().frame_count();
  manager->PlaySFX(card, engine::Vec2{}, 0.3f, 1.0f, false, 1.0f, note("first"));
  manager->PlaySFX(chip, engine::Vec2{}, 0.3f, 1.0f, false, 1.0f, note("second"));
  manager->PlaySFX(card, engine::Vec2{}, 0.3f, 1.0f, false, 1.0f, note("third"));
  h.advance(0.5);
  // 0.3 s of countdown ends on the 18th frame; then one retires per frame.
  EXPECT_THAT(retired, ElementsAre("third@" + std::to_string(start + 18),
                                   "second@" + std::to_string(start + 19),
                                   "first@" + std::to_string(start + 20)));
}

TEST_F(AudioManagerEffectsTest, PausedEffectsDoNotCountDown) {
  AudioSource* source = manager->PlaySFX("card");
  h.step(6);
  manager->PauseAllSFX();
  EXPECT_TRUE(source->is_paused());
  const float left = EffectOf(source)->time;
  // Far longer than the 0.4 s left, so an effect that kept counting would have retired. After
  // resuming, 0.5 s is enough to use that time up.
  h.advance(3.0);
  EXPECT_FLOAT_EQ(EffectOf(source)->time, left);
  manager->ResumeAllSFX();
  EXPECT_TRUE(source->is_playing());
  h.advance(0.5);
  EXPECT_TRUE(manager->sfxPool.empty());
}

TEST_F(AudioManagerEffectsTest, AnEffectWhoseSourceStoppedEarlyIsRetiredOnlyNearItsEnd) {
  AudioSource* source = manager->PlaySFX(card, engine::Vec2{}, 3.0f, 1.0f);
  source->set_loop(false);  // the clip now ends after 0.5 s with 2.5 s of time left
  h.advance(1.0);
  EXPECT_EQ(manager->sfxPool.size(), 1u);
  EXPECT_FALSE(source->is_playing());
  // One frame takes about 0.017 s, leaving some 0.073 s, so the effect does not retire by reaching
  // zero. It goes because its source has stopped and little time is left; with 2 s left it stayed.
  EffectOf(source)->time = 0.09f;
  h.step();
  EXPECT_TRUE(manager->sfxPool.empty());
}

TEST_F(AudioManagerEffectsTest, TheEffectsToggleMutesEveryLiveEffect) {
  AudioSource* before = manager->PlaySFX(card, engine::Vec2{}, 5.0f, 1.0f);
  // The argument says whether effects are on, so `false` mutes. An effect started meanwhile still
  // plays, but muted, and is heard once they are on again.
  manager->ToggleSFXMute(false);
  EXPECT_TRUE(before->mute());
  AudioSource* during = manager->PlaySFX("chip");
  EXPECT_TRUE(during->mute());
  manager->ToggleSFXMute(true);
  EXPECT_FALSE(before->mute());
  EXPECT_FALSE(during->mute());
}

TEST_F(AudioManagerEffectsTest, NoClipOrNoDurationPlaysNothingSilently) {
  h.clear_log();
  // NaN compares false with everything, so a test for `duration <= 0` alone would let it through.
  for (float duration : {0.0f, -1.0f, std::nanf("")}) {
    EXPECT_EQ(manager->PlaySFX(card, engine::Vec2{}, duration, 1.0f), nullptr) << duration;
  }
  EXPECT_EQ(manager->PlaySFX(Clip{}, engine::Vec2{}, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(manager->PlayOneShot(Clip{}), nullptr);
  EXPECT_EQ(manager->RepeatSFX(Clip{}, 3), nullptr);
  // Unlike an unknown name, an empty clip or a useless duration is not logged.
  EXPECT_EQ(h.log_text(), "");
  EXPECT_EQ(LiveEffects(), 0);
}

// Both callbacks change the pool while the manager is retiring an effect from it, one by adding an
// entry and the other by emptying it.
TEST_F(AudioManagerEffectsTest, ACallbackMayPlayOrStopEffects) {
  manager->PlaySFX(chip, engine::Vec2{}, 0.1f, 1.0f, false, 1.0f,
                   [this] { manager->PlaySFX("card"); });
  manager->PlaySFX(chip, engine::Vec2{}, 0.2f, 1.0f, false, 1.0f,
                   [this] { manager->StopAllSFX(); });
  // The first chip ends at 0.1 s and starts a card, which leaves the second chip and the card in
  // the pool.
  h.advance(0.15);
  EXPECT_THAT(h.played_clips(), ElementsAre("chip", "chip", "card"));
  EXPECT_EQ(manager->sfxPool.size(), 2u);
  // At 0.2 s the second callback stops everything, including the card, which still had about 0.4 s
  // to go.
  h.advance(0.1);
  EXPECT_TRUE(manager->sfxPool.empty());
  h.step();
  EXPECT_EQ(LiveEffects(), 0);
}

}  // namespace
}  // namespace audio_test
