/*
 * Checks how the audio manager looks up, adds, removes and loads clips, whether they come from its
 * playlist, from registered resources or from a URL. Each test gets a freshly started manager,
 * changes its playlist directly or through its calls, then reads back the returned clip, the
 * playlist and the captured log. Downloads finish in a later frame, so those tests step the engine
 * until the callback has run; the http and https ones are answered by a fetcher set in the test.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "audio_test_support.hpp"
#include "platform/audio/audio_file.hpp"

namespace audio_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Names(const std::vector<Clip>& clips) {
  std::vector<std::string> names;
  for (const Clip& clip : clips)
    names.push_back(clip ? clip->name() : "<none>");
  return names;
}

// 2000 mono samples at 8000 Hz last 2000 / 8000 = 0.25 s, the length the download test expects.
std::vector<uint8_t> SmallWav() {
  engine::PcmData pcm;
  pcm.frequency = 8000;
  pcm.channels = 1;
  pcm.samples.assign(2000, 0.1f);
  return engine::EncodeWav16(pcm);
}

class AudioManagerClipsTest : public AudioTest {
 protected:
  void SetUp() override { manager = CreateAndStart(); }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerClipsTest, LookupTakesTheFirstExactNameAndSkipsEmptyEntries) {
  Clip other_card = AudioClip::Create("card", 1.0f);
  // The null has to be stepped over, `other_card` has the right name but comes second, and "Card"
  // differs only in case, so "CARD" matches nothing.
  manager->_playlist = {nullptr, card, other_card, AudioClip::Create("Card", 1.0f)};
  EXPECT_EQ(manager->GetClipFromPlaylist("card"), card);
  h.clear_log();
  EXPECT_EQ(manager->GetClipFromPlaylist("CARD"), nullptr);
  EXPECT_EQ(h.log_text(), "CARD does not exist in the playlist.");
}

TEST_F(AudioManagerClipsTest, RemovingAClipSortsThePlaylistByName) {
  Clip zeta = AudioClip::Create("zeta", 1.0f);
  Clip big_beta = AudioClip::Create("Beta", 1.0f);
  Clip beta = AudioClip::Create("beta", 1.0f);
  Clip alpha = AudioClip::Create("alpha", 1.0f);
  manager->_playlist = {zeta, big_beta, card, alpha, beta};
  manager->RemoveFromPlaylist(card);
  // "beta" comes before "Beta", and both before "zeta". Plain byte order would put the capital B
  // ahead of "alpha".
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("alpha", "beta", "Beta", "zeta"));

  // The list starts out of order on purpose: a clip that is not found leaves it unsorted, so
  // sorting goes with an actual removal.
  manager->_playlist = {zeta, alpha};
  h.clear_log();
  manager->RemoveFromPlaylist(chip);
  EXPECT_EQ(h.log_text(), "chip does not exist in the playlist.");
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("zeta", "alpha"));
  manager->RemoveFromPlaylist(nullptr);
  EXPECT_EQ(manager->Playlist().size(), 2u);
}

TEST_F(AudioManagerClipsTest, AddingAndEmptying) {
  manager->EmptyPlaylist();
  // The same clip may be in the playlist twice, while a null one is dropped.
  manager->AddToPlaylist(card);
  manager->AddToPlaylist(card);
  manager->AddToPlaylist(nullptr);
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("card", "card"));
}

TEST_F(AudioManagerClipsTest, LoadingAPlaylistFromAResourcesFolder) {
  h.engine().audio().clips().Register("tests/pack/one", AudioClip::Create("one", 1.0f));
  h.engine().audio().clips().Register("tests/pack/two", AudioClip::Create("two", 1.0f));
  // A folder without clips leaves the playlist as it was, even though `true` asks for it to be
  // replaced.
  manager->LoadPlaylist("tests/empty", true);
  EXPECT_EQ(manager->Playlist().size(), playlist.size());
  manager->LoadPlaylist("tests/pack", false);
  EXPECT_EQ(manager->Playlist().size(), playlist.size() + 2);
  // With `true` the two loaded clips replace everything, including the same two appended by the
  // call before.
  manager->LoadPlaylist("tests/pack", true);
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("one", "two"));
}

TEST_F(AudioManagerClipsTest, LoadingOneClipFromResources) {
  Clip night = AudioClip::Create("night", 40.0f);
  h.engine().audio().clips().Register("music/night", night);
  EXPECT_EQ(manager->LoadClip("music/night"), night);
  EXPECT_EQ(manager->Playlist().size(), playlist.size());
  // The flag decides whether the clip also goes to the end of the playlist; the call above
  // returned it without adding it.
  EXPECT_EQ(manager->LoadClip("music/night", true), night);
  EXPECT_EQ(manager->Playlist().back(), night);
  h.clear_log();
  EXPECT_EQ(manager->LoadClip("music/day"), nullptr);
  EXPECT_EQ(h.log_text(), "AudioClip 'music/day' not found at location " + h.data_dir().string() +
                              "/Resources/music/day");
}

TEST_F(AudioManagerClipsTest, ADownloadedClipReachesTheCallbackAndThePlaylist) {
  // The space checks that such a path loads as it stands; the clip is then named after the file
  // without its extension.
  const auto file = h.data_dir() / "download me.wav";
  const std::vector<uint8_t> wav = SmallWav();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  Clip received;
  bool called = false;
  manager->LoadClip("file://" + file.string(), engine::AudioType::kWav, true, [&](Clip clip) {
    called = true;
    received = clip;
  });
  // `called` is kept apart from `received`, because a null clip is also a possible answer.
  ASSERT_TRUE(StepUntil([&] { return called; }));
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->name(), "download me");
  EXPECT_FLOAT_EQ(received->length(), 0.25f);
  EXPECT_EQ(manager->Playlist().back(), received);
  // Playing by name works only if the clip can be found in the playlist.
  EXPECT_NE(manager->PlaySFX("download me"), nullptr);
}

TEST_F(AudioManagerClipsTest, AFailedDownloadGivesNoneAndLeavesThePlaylist) {
  // The reply depends on the URL: "missing" gives a 404, "page" a successful reply whose body is
  // not audio, and the rest a connection error.
  h.engine().audio().set_http_fetcher([](const std::string& url, const engine::UrlFetchLimits&) {
    engine::UrlFetchResult result;
    if (url.find("missing") != std::string::npos) {
      result.status = 404;
    } else if (url.find("page") != std::string::npos) {
      result.status = 200;
      result.body = {'<', 'h', 't', 'm', 'l', '>'};
    } else {
      result.connection_error = true;
      result.error = "Cannot resolve destination host";
    }
    return result;
  });
  struct Case {
    std::string url;
    std::string line;
  };
  // A request that gets no reply is logged as "Error downloading", a reply that yields no clip as
  // "could not be used". The ftp line names the scheme and not the fetcher's host error, so that
  // URL is turned down without using the fetcher's answer.
  const Case cases[] = {
      {"https://nowhere.example/a.ogg",
       "Error downloading audio clip at https://nowhere.example/a.ogg : Cannot resolve destination "
       "host"},
      {"ftp://example.org/a.ogg",
       "Error downloading audio clip at ftp://example.org/a.ogg : Unsupported URL scheme 'ftp': "
       "only http, "
       "https and file are accepted"},
      {"https://example.org/missing.ogg",
       "Audio clip at https://example.org/missing.ogg could not be used: HTTP status 404"},
      {"http://example.org/page.ogg",
       "Audio clip at http://example.org/page.ogg could not be used: the data is not a readable "
       "audio file"},
  };
  for (const Case& c : cases) {
    h.clear_log();
    bool called = false;
    // Starts as a real clip, so the null checked below must have come from the callback.
    Clip received = card;
    manager->LoadClip(c.url, engine::AudioType::kOggVorbis, true, [&](Clip clip) {
      called = true;
      received = clip;
    });
    ASSERT_TRUE(StepUntil([&] { return called; })) << c.url;
    EXPECT_EQ(received, nullptr) << c.url;
    EXPECT_EQ(h.log_text(), c.line);
    EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::kInfo);
    EXPECT_EQ(manager->Playlist().size(), playlist.size());
  }
}

TEST_F(AudioManagerClipsTest, ADownloadStopsWithItsManager) {
  // Holds the fetcher back until the test opens it, so the download cannot complete while the
  // manager still exists. `finished` is atomic because the test reads it without the mutex.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> finished{false};
  };
  // Shared with the fetcher, which keeps its own copy and so keeps the gate alive.
  auto gate = std::make_shared<Gate>();
  h.engine().audio().set_http_fetcher([gate](const std::string&, const engine::UrlFetchLimits&) {
    std::unique_lock lock(gate->mutex);
    // The predicate covers a gate opened before the wait begins, when the notification would
    // otherwise be missed.
    gate->opened.wait(lock, [&] { return gate->open; });
    gate->finished = true;
    engine::UrlFetchResult result;
    result.status = 200;
    result.body = SmallWav();
    return result;
  });
  bool called = false;
  manager->LoadClip("https://example.org/slow.wav", engine::AudioType::kWav, true,
                    [&](Clip) { called = true; });
  h.step(3);
  h.engine().Destroy(&manager->game_object());
  h.step();
  {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
  // Waits until the fetcher has passed the gate; the frames after it give a late result the chance
  // to reach the callback.
  while (!gate->finished)
    std::this_thread::yield();
  h.step(3);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace audio_test
