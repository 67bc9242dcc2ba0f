/*
 * Takes AudioClipRequest through its life: construct it with a URL, a type, a fetcher and limits,
 * call Send, poll is_done, and only then read the result, error and clip. HTTP answers come from
 * fake UrlFetcher functions, so no test needs a network, while file URLs read WAVs from a
 * TempAssets folder. The timeout test shares its state with the fetch through shared pointers,
 * because that fetch outlives its request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio_test_files.hpp"
#include "platform/audio/clip_request.hpp"

namespace engine::testing {
namespace {

using Result = AudioClipRequest::Result;

// Polls like the main thread does, one frame at a time, until the request is done.
void Finish(AudioClipRequest& request) {
  // There is no limit on this loop, so a request must reach the done state by itself, on failure
  // too.
  while (!request.is_done())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Status and body are captured by value, so the fetcher stays usable after this call returns. It
// ignores the limits it is given, which leaves the size check in these tests to the request.
UrlFetcher Answer(int status, std::vector<uint8_t> body) {
  return [status, body](const std::string&, const UrlFetchLimits&) {
    UrlFetchResult result;
    result.status = status;
    result.body = body;
    return result;
  };
}

TEST(ClipRequestTest, UrlParts) {
  EXPECT_EQ(UrlScheme("HTTPS://example.org/a.ogg"), "https");
  EXPECT_EQ(UrlScheme("no scheme here"), "");
  // The path is percent-decoded and the query dropped before it reaches the file system.
  EXPECT_EQ(FileUrlPath("file:///tmp/place%20your%20bets.wav?x=1"),
            std::filesystem::path("/tmp/place your bets.wav"));
  EXPECT_EQ(FileUrlPath("file://localhost/tmp/a.wav"), std::filesystem::path("/tmp/a.wav"));
  // Only an empty host or "localhost" names this machine here; another host gives no path at all.
  EXPECT_FALSE(FileUrlPath("file://elsewhere/tmp/a.wav").has_value());
  EXPECT_EQ(ClipNameOfUrl("https://cdn.example/sfx/card.ogg?v=2"), "card");
}

TEST(ClipRequestTest, OnlyHttpHttpsAndFileAreAccepted) {
  for (const char* url : {"ftp://example.org/a.wav", "data:audio/wav;base64,AAAA",
                          "javascript:alert(1)", "/tmp/a.wav", ""}) {
    // The fetcher would answer 200, so the failure can only come from the URL.
    AudioClipRequest request(url, AudioType::kWav, Answer(200, {}), {});
    request.Send();
    // No polling: a refused URL is finished by the time Send returns.
    ASSERT_TRUE(request.is_done()) << url;
    EXPECT_EQ(request.result(), Result::kConnectionError) << url;
    EXPECT_EQ(request.clip(), nullptr);
  }
}

TEST(ClipRequestTest, FileUrlsAreReadAndDecoded) {
  TempAssets assets;
  const auto file = assets.AddWav("dl/chip sound.wav", 0.5f);
  // An empty fetcher is enough, as file URLs do not go through it.
  AudioClipRequest request("file://" + file.string(), AudioType::kWav, {}, {});
  request.Send();
  Finish(request);
  ASSERT_EQ(request.result(), Result::kSuccess) << request.error();
  ASSERT_NE(request.clip(), nullptr);
  EXPECT_EQ(request.clip()->name(), "chip sound");
  EXPECT_FLOAT_EQ(request.clip()->length(), 0.5f);
  EXPECT_NE(request.clip()->LoadPcm(), nullptr);

  AudioClipRequest missing("file://" + assets.root().string() + "/none.wav", AudioType::kWav, {},
                           {});
  missing.Send();
  Finish(missing);
  EXPECT_EQ(missing.result(), Result::kConnectionError);
}

TEST(ClipRequestTest, StatusBodyAndSizeDecideTheOutcome) {
  // 0.25 s at 8000 Hz is 2000 samples, well under 1 << 20 bytes but over the 100 bytes of the last
  // case.
  const std::vector<uint8_t> wav = EncodeWav16(TempAssets::Tone(0.25f));
  struct Case {
    int status;
    std::vector<uint8_t> body;
    size_t max_bytes;
    Result result;
  };
  // The status is judged before the body: 404 and 302 fail as protocol errors although they carry
  // a valid WAV. With a good status, an undecodable or oversized body is a data processing error
  // instead.
  const std::vector<Case> cases = {
      {200, wav, 1 << 20, Result::kSuccess},
      {206, wav, 1 << 20, Result::kSuccess},
      {404, wav, 1 << 20, Result::kProtocolError},
      {500, {}, 1 << 20, Result::kProtocolError},
      {302, wav, 1 << 20, Result::kProtocolError},
      {200, {'<', 'h', 't', 'm', 'l', '>'}, 1 << 20, Result::kDataProcessingError},
      {200, wav, 100, Result::kDataProcessingError},
  };
  for (const Case& c : cases) {
    UrlFetchLimits limits;
    limits.max_bytes = c.max_bytes;
    AudioClipRequest request("https://example.org/a.wav", AudioType::kWav, Answer(c.status, c.body),
                             limits);
    request.Send();
    Finish(request);
    EXPECT_EQ(request.result(), c.result) << c.status << " " << c.body.size();
    EXPECT_EQ(request.clip() != nullptr, c.result == Result::kSuccess);
  }
}

TEST(ClipRequestTest, WithoutAFetcherHttpFailsAsAConnectionError) {
  AudioClipRequest request("http://example.org/a.wav", AudioType::kWav, {}, {});
  request.Send();
  Finish(request);
  EXPECT_EQ(request.result(), Result::kConnectionError);
  EXPECT_EQ(request.error(), "HTTP downloads are not available in this build (http)");
}

TEST(ClipRequestTest, AFetchPastTheTimeLimitEndsTheRequestAndIsAbandoned) {
  // The fetch still uses these after the request is gone, so the lambda holds shared ownership of
  // each rather than references to locals.
  auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  auto open = std::make_shared<bool>(false);
  auto returned = std::make_shared<std::atomic<bool>>(false);
  UrlFetcher hanging = [gate, open, returned](const std::string&, const UrlFetchLimits&) {
    std::unique_lock lock(gate->first);
    gate->second.wait(lock, [&] { return *open; });
    returned->store(true);
    return UrlFetchResult{};
  };
  UrlFetchLimits limits;
  limits.timeout = std::chrono::milliseconds(5);
  {
    AudioClipRequest request("https://example.org/slow.ogg", AudioType::kOggVorbis, hanging,
                             limits);
    request.Send();
    Finish(request);
    EXPECT_EQ(request.result(), Result::kConnectionError);
    EXPECT_EQ(request.error(), "Request timeout");
  }  // released while the fetch still hangs: nothing waits for it
  {
    // The flag changes under the mutex, so the waiting fetch cannot miss the notification between
    // testing the flag and going to sleep.
    std::lock_guard lock(gate->first);
    *open = true;
  }
  gate->second.notify_all();
  // Lets the abandoned fetch get past the gate before the test ends, so it is not left blocked.
  while (!returned->load())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace engine::testing
