/*
 * Exercises the audio manager's playlist and its three ways of getting clips: by name, from
 * registered resources, and by URL. Each test starts from a fresh manager holding the shared
 * playlist, whose size serves as the baseline. URL loads finish in a later frame, so those tests
 * step the engine until the callback has run, against a local server that can answer, fail, delay
 * or stay silent. Log text is compared too, so changed wording breaks these tests.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "audio_test_support.hpp"
#include "platform/audio/audio_file.hpp"
#include "support/local_http_server.hpp"

namespace audio_test {
namespace {

using test_support::LocalHttpServer;
using ::testing::ElementsAre;
using ::testing::StartsWith;

std::vector<std::string> Names(const std::vector<Clip>& clips) {
  std::vector<std::string> names;
  for (const Clip& clip : clips)
    names.push_back(clip ? clip->name() : "<none>");
  return names;
}

std::vector<uint8_t> SmallWav() {
  engine::PcmData pcm;
  pcm.frequency = 8000;
  pcm.channels = 1;
  // 2000 mono samples at 8000 per second last 0.25 seconds, the length the download test expects.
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
  // The null entry comes first, so the lookup must step over it, and the second "card" shows that
  // the earlier match wins.
  manager->_playlist = {nullptr, card, other_card, AudioClip::Create("Card", 1.0f)};
  EXPECT_EQ(manager->GetClipFromPlaylist("card"), card);
  h.clear_log();
  // Both "card" and "Card" are present, so a lookup that ignored case would find one of them.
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
  // Letter case only breaks ties: "beta" comes before "Beta", and both stand between "alpha" and
  // "zeta".
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("alpha", "beta", "Beta", "zeta"));

  manager->_playlist = {zeta, alpha};
  h.clear_log();
  manager->RemoveFromPlaylist(chip);
  EXPECT_EQ(h.log_text(), "chip does not exist in the playlist.");
  // A clip that isn't found leaves the order alone; a sort would have put "alpha" first.
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("zeta", "alpha"));
  manager->RemoveFromPlaylist(nullptr);
  EXPECT_EQ(manager->Playlist().size(), 2u);
}

TEST_F(AudioManagerClipsTest, AddingAndEmptying) {
  manager->EmptyPlaylist();
  manager->AddToPlaylist(card);
  manager->AddToPlaylist(card);
  manager->AddToPlaylist(nullptr);
  // Duplicates are kept, while the null clip adds no entry.
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("card", "card"));
}

TEST_F(AudioManagerClipsTest, LoadingAPlaylistFromAResourcesFolder) {
  h.audio().clips().Register("tests/pack/one", AudioClip::Create("one", 1.0f));
  h.audio().clips().Register("tests/pack/two", AudioClip::Create("two", 1.0f));
  // The flag asks for replacement, yet a folder without clips leaves the current playlist in
  // place.
  manager->LoadPlaylist("tests/empty", true);
  EXPECT_EQ(manager->Playlist().size(), playlist.size());
  manager->LoadPlaylist("tests/pack", false);
  EXPECT_EQ(manager->Playlist().size(), playlist.size() + 2);
  manager->LoadPlaylist("tests/pack", true);
  // With the flag set, the earlier entries go, including the pair appended by the previous call.
  EXPECT_THAT(Names(manager->Playlist()), ElementsAre("one", "two"));
}

TEST_F(AudioManagerClipsTest, LoadingOneClipFromResources) {
  Clip night = AudioClip::Create("night", 40.0f);
  h.audio().clips().Register("music/night", night);
  EXPECT_EQ(manager->LoadClip("music/night"), night);
  // Without the second argument the clip is returned but not added to the playlist.
  EXPECT_EQ(manager->Playlist().size(), playlist.size());
  EXPECT_EQ(manager->LoadClip("music/night", true), night);
  EXPECT_EQ(manager->Playlist().back(), night);
  h.clear_log();
  EXPECT_EQ(manager->LoadClip("music/day"), nullptr);
  EXPECT_EQ(h.log_text(), "AudioClip 'music/day' not found at location " + h.data_dir().string() +
                              "/Resources/music/day");
}

TEST_F(AudioManagerClipsTest, ADownloadedClipReachesTheCallbackAndThePlaylist) {
  LocalHttpServer server;
  // The address has an escaped space, and the clip must still be named "download me", without its
  // extension.
  server.Set("/sfx/download%20me.wav", {200, SmallWav()});
  const auto file = h.data_dir() / "from disk.wav";
  const std::vector<uint8_t> wav = SmallWav();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  // The same checks run over http and for a file on disk, whose path holds a plain space.
  for (const std::string& url : {server.Url("/sfx/download%20me.wav"), "file://" + file.string()}) {
    Clip received;
    bool called = false;
    manager->LoadClip(url, engine::AudioType::kWav, true, [&](Clip clip) {
      called = true;
      received = clip;
    });
    EXPECT_FALSE(called) << "the clip arrives with a later frame";
    ASSERT_TRUE(StepUntil([&] { return called; })) << url;
    ASSERT_NE(received, nullptr) << url;
    EXPECT_FLOAT_EQ(received->length(), 0.25f);
    EXPECT_EQ(manager->Playlist().back(), received);
    // Playing by name proves that the clip can be found in the playlist and used, not merely that
    // it was delivered.
    EXPECT_NE(manager->PlaySFX(received->name()), nullptr);
  }
  EXPECT_THAT(h.played_clips(), ElementsAre("download me", "from disk"));
}

TEST_F(AudioManagerClipsTest, AFailedDownloadGivesNoneAndLeavesThePlaylist) {
  LocalHttpServer server;
  // Provides an address where the connection is refused, for the failure before any HTTP reply.
  LocalHttpServer::RefusingPort closed;
  // This reply succeeds with status 200 but carries HTML, so the failure must come from decoding.
  server.Set("/page.ogg", {200, {'<', 'h', 't', 'm', 'l', '>'}});
  struct Case {
    std::string url;
    std::string line;  // its beginning
  };
  const Case cases[] = {
      {closed.Url("/a.ogg"),
       "Error downloading audio clip at " + closed.Url("/a.ogg") + " : Failed to connect"},
      {"ftp://example.org/a.ogg",
       "Error downloading audio clip at ftp://example.org/a.ogg : Unsupported URL scheme 'ftp': "
       "only http, https and file are accepted"},
      {server.Url("/missing.ogg"),
       "Audio clip at " + server.Url("/missing.ogg") + " could not be used: HTTP status 404"},
      {server.Url("/page.ogg"), "Audio clip at " + server.Url("/page.ogg") +
                                    " could not be used: the data is not a readable audio file"},
  };
  for (const Case& c : cases) {
    h.clear_log();
    bool called = false;
    // Starts as a real clip, so the null check below passes only if the callback handed over null.
    Clip received = card;
    manager->LoadClip(c.url, engine::AudioType::kOggVorbis, true, [&](Clip clip) {
      called = true;
      received = clip;
    });
    ASSERT_TRUE(StepUntil([&] { return called; })) << c.url;
    EXPECT_EQ(received, nullptr) << c.url;
    EXPECT_THAT(h.log_text(), StartsWith(c.line));
    // Each failure writes exactly one line, at info level, and adds nothing to the playlist.
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::kInfo);
    EXPECT_EQ(manager->Playlist().size(), playlist.size());
  }
}

TEST_F(AudioManagerClipsTest, ADownloadPastTheTimeLimitGivesNone) {
  LocalHttpServer server;
  // The server never replies, so only the 200 millisecond limit set below can end this request.
  server.Set("/slow.wav", {.never_answer = true});
  engine::UrlFetchLimits limits;
  limits.timeout = std::chrono::milliseconds(200);
  h.audio().set_download_limits(limits);
  bool called = false;
  Clip received = card;
  manager->LoadClip(server.Url("/slow.wav"), engine::AudioType::kWav, true, [&](Clip clip) {
    called = true;
    received = clip;
  });
  ASSERT_TRUE(StepUntil([&] { return called; }));
  EXPECT_EQ(received, nullptr);
  EXPECT_EQ(h.log_text(),
            "Error downloading audio clip at " + server.Url("/slow.wav") + " : Request timeout");
}

TEST_F(AudioManagerClipsTest, ADownloadWhoseManagerIsGoneIsDroppedQuietly) {
  LocalHttpServer server;
  server.Set("/slow.wav", {.never_answer = true});
  // Answered once the manager is surely gone: its destruction takes one frame.
  server.Set("/card.wav", {.body = SmallWav(), .delay = std::chrono::milliseconds(300)});
  bool called = false;
  // One download is still waiting and the other completes after the manager is gone; neither may
  // reach its callback.
  for (const char* path : {"/slow.wav", "/card.wav"}) {
    manager->LoadClip(server.Url(path), engine::AudioType::kWav, true,
                      [&](Clip) { called = true; });
  }
  h.engine().Destroy(&manager->game_object());
  h.step();
  // Cleared after the destroying frame, so the final check covers only what the late download
  // logs.
  h.clear_log();
  // "/slow.wav" is never answered, so the count reaches 1 only through "/card.wav".
  while (server.answered() < 1)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // An answer sent isn't yet an answer processed, so 50 more frames with short sleeps give a wrong
  // callback or log line the chance to appear.
  for (int i = 0; i < 50; ++i) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(h.log_text(), "");
}

}  // namespace
}  // namespace audio_test
