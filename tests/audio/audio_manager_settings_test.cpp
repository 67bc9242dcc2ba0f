/*
 * Checks where the manager's settings come from, how they reach the sources and the mixer, and
 * when they are stored. On start the saved preferences are read, then scene fields or mixer values
 * may replace them; setters and the per-frame pass carry later changes to the sources. Saving
 * happens when the manager is destroyed or on an explicit call. The later tests follow the
 * registered instance through destruction, application exit and scene loads. Tests that need
 * preferences in place write them before the manager is created, as it reads them while starting.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "audio_test_support.hpp"
#include "platform/audio/audio_mixer.hpp"

namespace audio_test {
namespace {

using ::testing::HasSubstr;

class AudioManagerSettingsTest : public AudioTest {};

TEST_F(AudioManagerSettingsTest, StartUpAppliesTheSavedSettings) {
  struct Case {
    const char* label;
    std::optional<int> bgm_mute, sfx_mute;
    std::optional<float> bgm_vol, sfx_vol;
    bool music_on, sound_on;
    float music_volume, sound_volume;
  };
  const Case cases[] = {
      {"nothing saved", {}, {}, {}, {}, false, true, 1.0f, 1.0f},
      {"music off at 0.7", 0, {}, 0.7f, {}, false, true, 0.7f, 1.0f},
      {"music on", 1, {}, {}, {}, true, true, 1.0f, 1.0f},
      {"any non-zero is on", 2, 5, {}, {}, true, true, 1.0f, 1.0f},
      {"effects off at 0.5", {}, 0, {}, 0.5f, false, false, 1.0f, 0.5f},
      {"volumes beyond 1 apply as 1", 1, 1, 1.7f, -3.0f, true, true, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A harness for each case keeps preferences and class state from reaching the next one. While
    // it lives, Shared() means its state, not that of the fixture's harness.
    engine::testing::Harness run;
    if (c.bgm_mute)
      run.prefs().SetInt("BGMMute", *c.bgm_mute);
    if (c.sfx_mute)
      run.prefs().SetInt("SFXMute", *c.sfx_mute);
    if (c.bgm_vol)
      run.prefs().SetFloat("BGMVol", *c.bgm_vol);
    if (c.sfx_vol)
      run.prefs().SetFloat("SFXVol", *c.sfx_vol);
    AudioManager* manager = nullptr;
    // The playlist is filled inside the prefab's builder, so it is there before the manager wakes.
    engine::Prefab prefab{"Audio", engine::TransformKind::kWorld, [&](engine::GameObject& root) {
                            manager = root.AddComponent<AudioManager>();
                            manager->_playlist = {card};
                          }};
    run.engine().Instantiate(prefab);
    run.step();
    EXPECT_EQ(manager->IsMusicOn(), c.music_on);
    EXPECT_EQ(manager->IsSoundOn(), c.sound_on);
    EXPECT_EQ(AudioManager::Shared().musicSource->mute(), !c.music_on);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), c.music_volume);
    EXPECT_FLOAT_EQ(AudioManager::Shared().currentMusicVol, c.music_volume);
    EXPECT_FLOAT_EQ(AudioManager::Shared().musicSource->volume(), c.music_volume);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), c.sound_volume);
    // With the effects off a source is still returned; it is only muted.
    AudioSource* effect = manager->PlaySFX("card");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mute(), !c.sound_on);
    EXPECT_EQ(manager->game_object().name(), "AudioManager");
    EXPECT_TRUE(manager->game_object().dont_destroy_on_load());
  }
}

TEST_F(AudioManagerSettingsTest, SceneVolumesWinWhenAskedTo) {
  prefs().SetFloat("BGMVol", 0.3f);
  prefs().SetFloat("SFXVol", 0.2f);
  // Only the music is told to use the scene's volume, so 0.6 beats the stored 0.3, while the
  // effects still take their stored 0.2.
  AudioManager* manager = CreateAndStart([](AudioManager& m, engine::GameObject&) {
    m._useMusicVolOnStart = true;
    m._musicVolume = 0.6f;
  });
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.6f);
  EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.2f);
}

// Decibels turn into volume as (dB + 80) / 100. The -10 set here gives 0.7 and wins over the
// stored 0.2, and the effects parameter, left at 0 dB, gives 0.8.
TEST_F(AudioManagerSettingsTest, TheMixersValueReplacesTheLoadedVolume) {
  prefs().SetFloat("BGMVol", 0.2f);
  auto mixer = engine::AudioMixer::Create("Master");
  auto music_group = mixer->AddGroup("Music");
  auto effects_group = mixer->AddGroup("Effects");
  mixer->ExposeVolume("MusicVol", music_group);
  mixer->ExposeVolume("SFXVol", effects_group);
  mixer->SetFloat("MusicVol", -10.0f);
  AudioManager* manager = CreateAndStart([&](AudioManager& m, engine::GameObject&) {
    m._musicMixerGroup = music_group;
    m._volumeOfMusicMixer = "MusicVol";
    m._soundFxMixerGroup = effects_group;
    m._volumeOfSFXMixer = "SFXVol";
  });
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.8f);  // a parameter at 0 dB
  EXPECT_EQ(music()->output_audio_mixer_group(), music_group);

  // Changed elsewhere, the mixer's value reaches the manager at the next pass.
  mixer->SetFloat("MusicVol", -30.0f);
  // The pass reads the mixer back: (-30 + 80) / 100 = 0.5.
  h.step();
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.5f);
}

TEST_F(AudioManagerSettingsTest, VolumeMapsToTheMixerInDecibels) {
  auto mixer = engine::AudioMixer::Create("Master");
  auto group = mixer->AddGroup("Music");
  auto effects = mixer->AddGroup("Effects");
  mixer->ExposeVolume("MusicVol", group);
  mixer->ExposeVolume("SFXVol", effects);
  AudioManager* manager = CreateAndStart([&](AudioManager& m, engine::GameObject&) {
    m._musicMixerGroup = group;
    m._volumeOfMusicMixer = "MusicVol";
    m._soundFxMixerGroup = effects;
    m._volumeOfSFXMixer = "SFXVol";
  });
  struct Case {
    float set;
    float applied;
    float db;
  };
  // The volume is limited first and then mapped as volume * 100 - 80: 1.5 becomes 1 and 20 dB, 0.5
  // gives -30 dB, and -2 becomes 0 and -80 dB.
  for (const Case& c : {Case{1.5f, 1.0f, 20.0f}, Case{0.8f, 0.8f, 0.0f}, Case{0.5f, 0.5f, -30.0f},
                        Case{-2.0f, 0.0f, -80.0f}}) {
    manager->SetBGMVolume(c.set);
    // 99 lies outside the range of -80 to 20, so a GetFloat that wrote nothing could not pass for
    // a right answer.
    float db = 99.0f;
    mixer->GetFloat("MusicVol", db);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), c.applied) << c.set;
    EXPECT_FLOAT_EQ(music()->volume(), c.applied) << c.set;
    EXPECT_NEAR(db, c.db, 1e-4) << c.set;
    // NormaliseVolume is the way back and must return the limited volume, not the one asked for.
    EXPECT_NEAR(AudioManager::NormaliseVolume(db), c.applied, 1e-6) << c.set;
    manager->SetSFXVolume(c.set);
    db = 99.0f;
    mixer->GetFloat("SFXVol", db);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), c.applied) << c.set;
    EXPECT_NEAR(db, c.db, 1e-4) << c.set;
  }
}

TEST_F(AudioManagerSettingsTest, AStoredVolumeThatIsNoNumberReadsAsTheDefault) {
  prefs().SetFloat("BGMVol", std::numeric_limits<float>::infinity());
  prefs().SetFloat("SFXVol", -std::numeric_limits<float>::infinity());
  // Shows that the infinite value really was stored; otherwise the defaults below could come from
  // a missing key.
  ASSERT_TRUE(prefs().HasKey("BGMVol"));
  AudioManager* manager =
      CreateAndStart([](AudioManager& m, engine::GameObject&) { m._soundFxVolume = 0.6f; });
  // The two defaults differ: the music falls back to 1, the effects to the volume set in the
  // scene, here 0.6.
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.6f);
  EXPECT_THAT(h.log_text(), HasSubstr("the stored BGMVol is not a number"));
}

TEST_F(AudioManagerSettingsTest, SettingsAreWrittenOnlyWhenTheManagerIsDestroyed) {
  // Both runs use this folder, so the second reads what the first left on disk. The block ends the
  // first run before the second opens it.
  const auto folder = h.data_dir() / "second-run";
  {
    engine::testing::HarnessOptions options;
    options.data_dir = folder;
    engine::testing::Harness run(options);
    AudioManager* manager = nullptr;
    engine::Prefab prefab{"Audio", engine::TransformKind::kWorld, [&](engine::GameObject& root) {
                            manager = root.AddComponent<AudioManager>();
                          }};
    run.engine().Instantiate(prefab);
    run.step();
    manager->ToggleBGMMute(true);
    manager->ToggleSFXMute(false);
    manager->SetBGMVolume(0.4f);
    manager->SetSFXVolume(0.3f);
    // Several passes with changed settings must still write no key.
    run.step(10);
    for (const char* key : {"BGMVol", "SFXVol", "BGMMute", "SFXMute"})
      EXPECT_FALSE(run.prefs().HasKey(key)) << key;
    run.quit();  // the orderly end: the manager goes and saves
  }
  engine::testing::HarnessOptions options;
  options.data_dir = folder;
  engine::testing::Harness next(options);
  // The fallback of -1 is no valid setting, so a missing key cannot look like a saved one.
  EXPECT_FLOAT_EQ(next.prefs().GetFloat("BGMVol", -1.0f), 0.4f);
  EXPECT_FLOAT_EQ(next.prefs().GetFloat("SFXVol", -1.0f), 0.3f);
  EXPECT_EQ(next.prefs().GetInt("BGMMute", -1), 1);
  EXPECT_EQ(next.prefs().GetInt("SFXMute", -1), 0);
}

TEST_F(AudioManagerSettingsTest, TheOtherSaveOperationsWriteTheirKeys) {
  AudioManager* manager = CreateAndStart();
  manager->ToggleBGMMute(true);
  // Saves the music keys alone; the effects keys appear only with the call after it.
  manager->SaveBGMPreferences();
  EXPECT_EQ(prefs().GetInt("BGMMute"), 1);
  EXPECT_FALSE(prefs().HasKey("SFXMute"));
  manager->SaveSFXPreferences();
  EXPECT_EQ(prefs().GetInt("SFXMute"), 1);
  EXPECT_TRUE(prefs().HasKey("SFXVol"));
  manager->ClearAllPreferences();
  for (const char* key : {"BGMVol", "SFXVol", "BGMMute", "SFXMute"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
  // Clearing leaves nothing waiting to be written, so the removal does not depend on a later save.
  EXPECT_FALSE(prefs().has_unsaved_changes());
}

TEST_F(AudioManagerSettingsTest, TogglesAndMasterMute) {
  AudioManager* manager = CreateAndStart();
  manager->set_IsMasterMute(true);
  EXPECT_TRUE(manager->IsMasterMute());
  EXPECT_FALSE(manager->IsMusicOn());
  EXPECT_FALSE(manager->IsSoundOn());
  EXPECT_TRUE(music()->mute());
  // Lifting the master mute turns both on rather than restoring what was there before: the music
  // was off after start-up and is on now.
  manager->set_IsMasterMute(false);
  EXPECT_TRUE(manager->IsMusicOn());
  EXPECT_TRUE(manager->IsSoundOn());
  EXPECT_FALSE(music()->mute());
  // The table's buttons flip the state.
  manager->ToggleBGMMute();
  manager->ToggleSFXMute();
  EXPECT_FALSE(manager->IsMusicOn());
  EXPECT_FALSE(manager->IsSoundOn());
}

TEST_F(AudioManagerSettingsTest, TheFramePassAppliesSettingsChangedWithoutTheSetters) {
  AudioManager* manager = CreateAndStart();
  // Confirms that the music starts muted, so the unmuting below must come from the pass.
  ASSERT_TRUE(music()->mute());
  // Writing the fields directly goes round the setters, so until the next pass the source and the
  // shared copies keep the old values.
  manager->_musicOn = true;
  manager->_soundFxVolume = 0.25f;
  AudioSource* effect = manager->PlaySFX(card, engine::Vec2{}, 5.0f, 1.0f);
  h.step();
  EXPECT_FALSE(music()->mute());
  EXPECT_TRUE(AudioManager::Shared().musicOn);
  EXPECT_FLOAT_EQ(AudioManager::Shared().currentSfxVol, 0.25f);
  EXPECT_FLOAT_EQ(effect->volume(), 0.25f);
  // The music source unmuted behind the manager's back is muted again.
  manager->ToggleBGMMute(false);
  // The manager's own setting has not changed here, so the pass has to compare the source itself
  // with it, not just look for a new setting.
  music()->set_mute(false);
  h.step();
  EXPECT_TRUE(music()->mute());
}

TEST_F(AudioManagerSettingsTest, InstGivesTheRegisteredManagerOrNone) {
  EXPECT_EQ(AudioManager::Inst(), nullptr);
  if (auto* audio = AudioManager::Inst())
    audio->PlaySFX("card");  // how callers call it
  AudioManager* manager = CreateAndStart();
  EXPECT_EQ(AudioManager::Inst(), manager);
  // With none registered, the lookup finds the one in the scene but does not register it.
  AudioManager::Shared().inst = nullptr;
  // The scene search is only a fallback. It leaves the registration empty, so each such call has
  // to search again.
  EXPECT_EQ(AudioManager::Inst(), manager);
  EXPECT_FALSE(AudioManager::Shared().inst);
  // Registers the manager again, so that its destruction is tested from the normal state.
  AudioManager::Shared().inst = manager;
  h.engine().Destroy(&manager->game_object());
  h.step();
  EXPECT_EQ(AudioManager::Inst(), nullptr);
}

TEST_F(AudioManagerSettingsTest, AManagerMadeAfterTheFirstWentTakesUpWhatItSaved) {
  AudioManager* first = CreateAndStart();
  first->ToggleBGMMute(true);
  first->SetBGMVolume(0.3f);
  // Destroying the first manager saves its settings, and the step completes that before the next
  // one is made and reads them.
  h.engine().Destroy(&first->game_object());
  h.step();
  AudioManager* next = CreateAndStart();
  EXPECT_EQ(AudioManager::Inst(), next);
  EXPECT_TRUE(next->IsMusicOn());
  EXPECT_FLOAT_EQ(next->MusicVolume(), 0.3f);
  ASSERT_TRUE(AudioManager::Shared().musicSource);
  // Compares addresses to make sure that the shared music source is the one on the new object and
  // not a leftover of the first.
  EXPECT_EQ(&AudioManager::Shared().musicSource->game_object(), &next->game_object());
  EXPECT_FALSE(music()->mute());
  EXPECT_FLOAT_EQ(music()->volume(), 0.3f);
}

TEST_F(AudioManagerSettingsTest, AfterApplicationExitInstWarnsAndThePassEnds) {
  AudioManager* manager = CreateAndStart();
  manager->PlaySFX("card");
  // The manager object stays alive after this call; only access through Inst() and the per-frame
  // work end.
  manager->OnApplicationExit();
  h.clear_log();
  EXPECT_EQ(AudioManager::Inst(), nullptr);
  EXPECT_EQ(h.log_text(), "AudioManager' is already destroyed on application quit.");
  // The card clip lasts half a second, so two seconds would be ample for the pass to retire the
  // effect if it still ran.
  h.advance(2.0);
  EXPECT_EQ(manager->sfxPool.size(), 1u);  // nothing retires effects any more
}

TEST_F(AudioManagerSettingsTest, ASecondManagerRemovesItselfAndChangesNothing) {
  // As a menu scene builds it: the music source first, then the manager that takes it over.
  h.engine().RegisterScene("AudioTestMenu", 90, [this](engine::Engine& e) {
    e.Instantiate(
        engine::Prefab{"Audio", engine::TransformKind::kWorld, [this](engine::GameObject& root) {
                         auto* source = root.AddComponent<AudioSource>();
                         source->set_clip(menu);
                         root.AddComponent<AudioManager>()->_playlist = playlist;
                       }});
  });
  h.engine().RegisterScene("AudioTestTable", 91,
                           [](engine::Engine& e) { e.CreateObject("Table"); });
  ASSERT_TRUE(h.load_scene("AudioTestMenu"));
  h.step();
  AudioManager* registered = AudioManager::Inst();
  ASSERT_NE(registered, nullptr);
  // Gives the registered manager a state that differs from the defaults, so that a newcomer
  // applying its own start-up settings would be noticed.
  registered->ToggleBGMMute(true);
  registered->PlaySFX(card, engine::Vec2{}, 10.0f, 1.0f);
  ASSERT_TRUE(registered->IsMusicPlaying());

  // This scene has no manager, so the registered one must have outlived the unloading of its own
  // scene.
  h.engine().LoadScene("AudioTestTable");
  h.step();
  EXPECT_EQ(AudioManager::Inst(), registered);
  h.engine().LoadScene("AudioTestMenu");
  h.step();  // the load happens at the end of this frame
  EXPECT_EQ(AudioManager::Inst(), registered);
  EXPECT_EQ(h.engine().FindObjectOfType<AudioManager>(), registered);
  // One more frame, so that the surplus manager is gone before the count.
  h.step();
  int managers = 0;
  // Goes through the behaviours directly, since Inst() and FindObjectOfType give one manager at
  // most and would hide a second. Entries can be null and are skipped.
  for (engine::Behaviour* behaviour : h.engine().behaviours()) {
    managers += behaviour != nullptr && dynamic_cast<AudioManager*>(behaviour) != nullptr;
  }
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(registered->IsMusicOn());
  EXPECT_TRUE(registered->IsMusicPlaying());
  EXPECT_EQ(registered->sfxPool.size(), 1u);
  // Destroying a manager normally saves its settings. The surplus one must not, or it would store
  // its own values while the registered manager is still in use.
  for (const char* key : {"BGMVol", "SFXVol", "BGMMute", "SFXMute"})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
}

}  // namespace
}  // namespace audio_test
