// A harness with an audio manager on an object of its own and clips that need no files.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioManager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/testing/harness.hpp"

namespace audio_test {

using Clip = engine::AudioClipPtr;
using engine::AudioClip;
using engine::AudioSource;

inline constexpr float kFrame = 0.016667f;

class AudioTest : public ::testing::Test {
 protected:
  using Configure = std::function<void(AudioManager&, engine::GameObject&)>;

  // Builds the manager the way a scene does: fields first, then it wakes.
  AudioManager* Create(const Configure& configure = {}) {
    AudioManager* made = nullptr;
    engine::Prefab prefab{"Audio", engine::TransformKind::kWorld, [&](engine::GameObject& root) {
                            made = root.AddComponent<AudioManager>();
                            made->_playlist = playlist;
                            if (configure)
                              configure(*made, root);
                          }};
    h.engine().Instantiate(prefab);
    return made;
  }
  // Created and through its first frame (the first per-frame pass ran).
  AudioManager* CreateAndStart(const Configure& configure = {}) {
    AudioManager* made = Create(configure);
    h.step();
    return made;
  }

  // Downloads finish on a worker thread: frames go on, a millisecond apart, until `done` holds
  // (five seconds at most).
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  engine::PreferenceStore& prefs() { return h.prefs(); }
  engine::NullAudioDevice& device() { return *h.audio().null_device(); }
  AudioSource* music() { return AudioManager::Shared().musicSource.get(); }
  int SourcesOn(const engine::GameObject& object) {
    int count = 0;
    for (const auto& behaviour : object.behaviours())
      count += dynamic_cast<AudioSource*>(behaviour.get()) != nullptr;
    return count;
  }
  int LiveEffects() {
    int count = 0;
    for (engine::Behaviour* behaviour : h.engine().behaviours()) {
      count += behaviour != nullptr && dynamic_cast<SoundEffect*>(behaviour) != nullptr;
    }
    return count;
  }

  engine::testing::Harness h;
  Clip card = AudioClip::Create("card", 0.5f);
  Clip chip = AudioClip::Create("chip", 0.25f);
  Clip menu = AudioClip::Create("menu", 30.0f);
  Clip table = AudioClip::Create("table", 30.0f);
  Clip lounge = AudioClip::Create("lounge", 30.0f);
  std::vector<Clip> playlist{card, chip, menu, table, lounge};
};

}  // namespace audio_test
