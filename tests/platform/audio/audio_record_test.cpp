// What the audio layer keeps about past sounds stays bounded, however long the session.
#include <gmock/gmock.h>

#include <unistd.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

AudioEvent EventOfClip(std::string clip) {
  AudioEvent event;
  event.clip = std::move(clip);
  return event;
}

std::vector<std::string> ClipsOf(const NullAudioDevice& device) {
  std::vector<std::string> clips;
  for (const AudioEvent& event : device.events())
    clips.push_back(event.clip);
  return clips;
}

// Plays `count` clips named "c0", "c1", ... on one source.
void PlayMany(Engine& engine, int count) {
  // One source serves all the clips, and setting a clip stops the one before, so at most one voice
  // is left playing however large the count.
  auto* source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
  for (int i = 0; i < count; ++i) {
    source->set_clip(AudioClip::Create("c" + std::to_string(i), 1.0f));
    source->Play();
  }
}

TEST(AudioRecordTest, TheNullDeviceKeepsTheNewestEventsOfItsWindow) {
  // With a window of 3, five events push out "a" and "b".
  NullAudioDevice device(3);
  for (const char* clip : {"a", "b", "c", "d", "e"})
    device.OnEvent(EventOfClip(clip));
  EXPECT_THAT(ClipsOf(device), ::testing::ElementsAre("c", "d", "e"));
  // Shrinking the window drops the surplus immediately, without waiting for another event.
  device.set_event_window(1);
  EXPECT_THAT(ClipsOf(device), ::testing::ElementsAre("e"));
  // A window of 0 means keep nothing, not keep everything.
  device.set_event_window(0);
  device.OnEvent(EventOfClip("f"));
  EXPECT_TRUE(device.events().empty());
}

TEST(AudioRecordTest, AnEngineOutsideTheTestsRecordsNoEvents) {
  // The process id keeps test runs that share a temp directory apart.
  const auto base =
      std::filesystem::temp_directory_path() / ("velmora-record-" + std::to_string(::getpid()));
  {
    EngineOptions options;
    options.data_folder = base;
    Engine engine(std::move(options));
    // Without the harness the audio system is added by hand, so its default settings are what is
    // tested.
    AudioSystem& audio = engine.AddService(std::make_unique<AudioSystem>(engine));
    PlayMany(engine, 50);
    ASSERT_NE(audio.null_device(), nullptr);
    EXPECT_TRUE(audio.null_device()->events().empty());
    // The count of playing voices must not be derived from the event list, which is empty here.
    EXPECT_EQ(audio.null_device()->playing_voices(), 1);  // the mixer's view stays
  }
  std::error_code ignored;
  // The engine's scope has closed, so it no longer uses the folder. The error_code overload
  // reports a failure instead of throwing, so cleanup cannot fail the test.
  std::filesystem::remove_all(base, ignored);
}

TEST(AudioRecordTest, TheHarnessKeepsABoundedWindowOfEventsAndPlayedClips) {
  Harness h;
  const int played = 10'000;
  PlayMany(h.engine(), played);
  const NullAudioDevice& device = *h.audio().null_device();
  // The bounds leave the exact window open: large enough for ordinary tests, yet smaller than the
  // number of plays, so old events must have been dropped.
  EXPECT_GT(device.events().size(), 1000u);
  EXPECT_LT(device.events().size(), static_cast<size_t>(played));
  EXPECT_EQ(device.events().back().clip, "c9999");

  const std::vector<std::string> clips = h.played_clips();
  ASSERT_EQ(clips.size(), AudioSystem::kPlayedClipWindow);
  // Clips are numbered from 0, so the oldest one kept has the index 10000 minus the window.
  EXPECT_EQ(clips.front(), "c" + std::to_string(played - AudioSystem::kPlayedClipWindow));
  EXPECT_EQ(clips.back(), "c9999");
  h.clear_played_clips();
  EXPECT_TRUE(h.played_clips().empty());
  // Numbering starts again at c0, so a leftover from the first run would show beside it.
  PlayMany(h.engine(), 1);
  EXPECT_THAT(h.played_clips(), ::testing::ElementsAre("c0"));
}

}  // namespace
}  // namespace engine::testing
