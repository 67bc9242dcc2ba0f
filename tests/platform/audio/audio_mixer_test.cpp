/*
 * Follows a volume from the mixer's decibels to the gain that an audio device receives. The first
 * two tests need no engine: they check the conversion and the parameters exposed by name. The
 * other two replace the harness's device with a recorder that writes voice states into a map the
 * test can read. Changes made on a source show up there at once, while a changed group volume
 * needs a frame step.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Keeps the last state of each voice, as a mixer would.
class VoiceRecorder : public AudioDevice {
 public:
  // The map belongs to the test, which can therefore still read it after the recorder has been
  // moved into the audio system.
  explicit VoiceRecorder(std::map<uint64_t, Voice>& voices) : voices_(voices) {}
  const char* name() const override { return "recorder"; }
  void OnEvent(const AudioEvent&) override {}
  // Keyed by id, so a later update overwrites the earlier one and the map's size is the number of
  // voices seen.
  void SetVoice(const Voice& voice) override { voices_[voice.id] = voice; }

 private:
  std::map<uint64_t, Voice>& voices_;
};

TEST(AudioMixerTest, DecibelsMapToGain) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10^(dB / 20), so -6.0206 dB halves and 20 dB gives 10. The top is cut there: 40 dB
  // stays at 10 instead of 100, and -80 dB or less counts as silence.
  for (const Case& c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{20.0f, 10.0f},
                        Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}, Case{40.0f, 10.0f}}) {
    EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4) << c.db;
  }
}

TEST(AudioMixerTest, ExposedParametersAreReadAndSetInDecibels) {
  auto mixer = AudioMixer::Create("Master");
  auto music = mixer->AddGroup("Music");
  mixer->ExposeVolume("MusicVol", music);
  // 99 is neither a default nor a legal level, so reading 0 proves that the call wrote the value.
  float value = 99.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVol", value));
  EXPECT_EQ(value, 0.0f);
  struct Case {
    float set;
    float stored;
  };
  // Levels are held to -80..20 dB when they are set, and the group must agree with the named
  // parameter.
  for (const Case& c : {Case{-10.0f, -10.0f}, Case{35.0f, 20.0f}, Case{-100.0f, -80.0f}}) {
    ASSERT_TRUE(mixer->SetFloat("MusicVol", c.set));
    mixer->GetFloat("MusicVol", value);
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(music->volume_db(), c.stored);
  }
  EXPECT_FALSE(mixer->GetFloat("Nothing", value));
  EXPECT_FALSE(mixer->SetFloat("Nothing", 1.0f));
  // NaN compares false with both limits, so clamping alone would let it through; it is refused
  // instead.
  EXPECT_FALSE(mixer->SetFloat("MusicVol", std::nanf("")));
  EXPECT_EQ(mixer->FindGroup("Music"), music);
  EXPECT_EQ(music->audio_mixer(), mixer);
}

TEST(AudioMixerTest, GroupVolumeMuteAndVolumeReachTheVoiceGain) {
  Harness h;
  std::map<uint64_t, Voice> voices;
  h.audio().set_device(std::make_unique<VoiceRecorder>(voices));
  auto mixer = AudioMixer::Create("Master");
  auto effects = mixer->AddGroup("Effects");
  mixer->ExposeVolume("SFXVol", effects);

  GameObject* object = h.engine().CreateObject("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  source->set_output_audio_mixer_group(effects);
  source->set_clip(AudioClip::Create("beep", 10.0f));
  source->set_volume(0.5f);
  source->Play();
  ASSERT_EQ(voices.size(), 1u);
  // A reference into a std::map stays valid while entries are overwritten, so the checks below see
  // later updates.
  Voice& voice = voices.begin()->second;
  EXPECT_EQ(voice.state, VoiceState::kPlaying);
  EXPECT_FLOAT_EQ(voice.gain, 0.5f);

  mixer->SetFloat("SFXVol", -6.0206f);
  h.step();  // group changes reach the device with the next frame
  // Source volume 0.5 times group gain 0.5.
  EXPECT_NEAR(voice.gain, 0.25f, 1e-4);

  source->set_mute(true);
  EXPECT_EQ(voice.gain, 0.0f);
  source->set_mute(false);
  source->Stop();
  EXPECT_EQ(voice.state, VoiceState::kStopped);
}

TEST(AudioMixerTest, ANewDeviceHearsWhatAlreadyPlays) {
  Harness h;
  GameObject* object = h.engine().CreateObject("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  source->set_clip(AudioClip::Create("loop", 10.0f));
  source->Play();
  h.step(30);
  std::map<uint64_t, Voice> voices;
  h.audio().set_device(std::make_unique<VoiceRecorder>(voices));
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices.begin()->second.state, VoiceState::kPlaying);
  // 30 frames of 0.016667 s: the new device is told the current position, not just that a clip
  // plays.
  EXPECT_NEAR(voices.begin()->second.position, 0.50001, 1e-6);
  h.audio().set_device(nullptr);
  EXPECT_NE(h.audio().null_device(), nullptr);
}

}  // namespace
}  // namespace engine::testing
