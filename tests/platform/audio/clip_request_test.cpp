/*
 * Exercises a clip request from its URL to the decoded clip, over local files and an HTTP server
 * run by the test. Each test sends a request through the fixture's mailbox, whose workers post
 * outcomes to the main-thread queue. Nothing reaches the request until the test runs that queue,
 * so a test can look at it before delivery, release it early or close the mailbox first.
 */
#include <gmock/gmock.h>

#include <thread>

#include "audio_test_files.hpp"
#include "platform/audio/clip_request.hpp"
#include "platform/engine/main_thread_queue.hpp"
#include "support/local_http_server.hpp"

namespace engine::testing {
namespace {

using Result = AudioClipRequest::Result;
using test_support::HttpAnswer;
using test_support::LocalHttpServer;
using ::testing::HasSubstr;

class ClipRequestTest : public ::testing::Test {
 protected:
  // The body runs before any member is destroyed, so the queue still exists while the mailbox
  // waits, for five seconds at most, for workers a test left behind.
  ~ClipRequestTest() override { mailbox->Close(std::chrono::seconds(5)); }

  // The caller owns the request, and destroying it is how a test abandons a fetch. The limits
  // default to those of UrlFetchLimits, so only tests about size or time pass their own.
  std::unique_ptr<AudioClipRequest> Send(const std::string& url, UrlFetchLimits limits = {}) {
    auto request = std::make_unique<AudioClipRequest>(url, AudioType::kWav, limits, mailbox);
    request->Send();
    return request;
  }
  // Runs the main thread's posted work, a millisecond apart, until the request is done (ten
  // seconds at most).
  bool Finish(const AudioClipRequest& request) {
    for (int i = 0; i < 10000 && !request.is_done(); ++i) {
      queue.RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again rather than assumed, since the loop also ends when its turns run out.
    return request.is_done();
  }
  // Polls without running the queue, so outcomes posted meanwhile stay there undelivered.
  bool WorkersEnd() {
    for (int i = 0; i < 10000 && mailbox->running_workers() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return mailbox->running_workers() == 0;
  }

  // Must stay above the mailbox: members are built in this order and the mailbox is built from the
  // queue.
  MainThreadQueue queue;
  std::shared_ptr<DownloadMailbox> mailbox = std::make_shared<DownloadMailbox>(queue);
};

// The size of the body follows from the duration, which is how the tests get clips below and above
// a byte limit.
std::vector<uint8_t> Wav(float seconds) {
  return EncodeWav16(TempAssets::Tone(seconds));
}

TEST_F(ClipRequestTest, UrlParts) {
  // The scheme comes back in lower case, so callers can compare it directly; text without one
  // gives an empty string.
  EXPECT_EQ(UrlScheme("HTTPS://example.org/a.ogg"), "https");
  EXPECT_EQ(UrlScheme("no scheme here"), "");
  // Percent escapes are decoded and the query is dropped before the path is formed.
  EXPECT_EQ(FileUrlPath("file:///tmp/place%20your%20bets.wav?x=1"),
            std::filesystem::path("/tmp/place your bets.wav"));
  // An empty host and localhost both mean this machine. Another host gives no path at all, instead
  // of a local path with the host ignored.
  EXPECT_EQ(FileUrlPath("file://localhost/tmp/a.wav"), std::filesystem::path("/tmp/a.wav"));
  EXPECT_FALSE(FileUrlPath("file://elsewhere/tmp/a.wav").has_value());
  // The name is the last path segment without its extension or query.
  EXPECT_EQ(ClipNameOfUrl("https://cdn.example/sfx/card.ogg?v=2"), "card");
}

TEST_F(ClipRequestTest, OnlyHttpHttpsAndFileAreAcceptedAndTheRefusalComesLater) {
  for (const char* url : {"ftp://example.org/a.wav", "data:audio/wav;base64,AAAA",
                          "javascript:alert(1)", "/tmp/a.wav", ""}) {
    auto request = Send(url);
    // Even a refusal known from the URL alone is not reported inside Send. It waits in the queue,
    // and a single RunPending delivers it.
    EXPECT_FALSE(request->is_done()) << url;
    queue.RunPending();
    ASSERT_TRUE(request->is_done()) << url;
    EXPECT_EQ(request->result(), Result::kConnectionError) << url;
    EXPECT_THAT(request->error(), HasSubstr("only http, https and file are accepted"));
    EXPECT_EQ(request->clip(), nullptr);
  }
}

TEST_F(ClipRequestTest, FileUrlsAreReadAndDecoded) {
  TempAssets assets;
  const auto file = assets.AddWav("dl/chip sound.wav", 0.5f);
  auto request = Send("file://" + file.string());
  ASSERT_TRUE(Finish(*request));
  ASSERT_EQ(request->result(), Result::kSuccess) << request->error();
  ASSERT_NE(request->clip(), nullptr);
  // The folder and the extension are left out of the name, and the space written as it is in the
  // URL is accepted.
  EXPECT_EQ(request->clip()->name(), "chip sound");
  EXPECT_FLOAT_EQ(request->clip()->length(), 0.5f);
  EXPECT_NE(request->clip()->LoadPcm(), nullptr);

  auto missing = Send("file://" + assets.root().string() + "/none.wav");
  ASSERT_TRUE(Finish(*missing));
  EXPECT_EQ(missing->result(), Result::kConnectionError);
}

TEST_F(ClipRequestTest, HttpAnswersDecideTheOutcome) {
  LocalHttpServer server;
  LocalHttpServer::RefusingPort closed;
  const std::vector<uint8_t> wav = Wav(0.25f);
  server.Set("/card.wav", {200, wav});
  server.Set("/moved.wav", {.status = 302, .location = "/card.wav"});
  server.Set("/page.wav", {200, {'<', 'h', 't', 'm', 'l', '>'}});
  server.Set("/big.wav", {200, Wav(2.0f)});
  // With no length announced, the limit can only be applied to the bytes as they arrive.
  server.Set("/big-stream.wav", {.body = Wav(2.0f), .without_length = true});
  // The body is a valid clip, so this case fails on the status alone.
  server.Set("/broken.wav", {500, wav});
  server.Set("/silent.wav", {.never_answer = true});
  struct Case {
    std::string url;
    Result result;
    std::string error;  // a part of it
    int status;
  };
  // A status outside success is a protocol error, a body that is too large or unreadable is a
  // processing error, and no answer at all is a connection error with status 0. The redirected
  // case reports 200, the status of the final answer, not the 302.
  const std::vector<Case> cases = {
      {server.Url("/card.wav"), Result::kSuccess, "", 200},
      {server.Url("/moved.wav"), Result::kSuccess, "", 200},
      {server.Url("/missing.wav"), Result::kProtocolError, "HTTP status 404", 404},
      {server.Url("/broken.wav"), Result::kProtocolError, "HTTP status 500", 500},
      {server.Url("/page.wav"), Result::kDataProcessingError, "not a readable audio file", 200},
      {server.Url("/big.wav"), Result::kDataProcessingError, "larger than 8000 bytes", 200},
      {server.Url("/big-stream.wav"), Result::kDataProcessingError, "larger than 8000 bytes", 200},
      {closed.Url("/card.wav"), Result::kConnectionError, "Failed to connect", 0},
      {server.Url("/silent.wav"), Result::kConnectionError, "Request timeout", 0},
  };
  UrlFetchLimits limits;
  limits.max_bytes = 8000;  // the small clip fits, the two-second ones do not
  limits.timeout = std::chrono::milliseconds(300);
  for (const Case& c : cases) {
    auto request = Send(c.url, limits);
    ASSERT_TRUE(Finish(*request)) << c.url;
    EXPECT_EQ(request->result(), c.result) << c.url << ": " << request->error();
    EXPECT_THAT(request->error(), HasSubstr(c.error)) << c.url;
    EXPECT_EQ(request->response_code(), c.status) << c.url;
    EXPECT_EQ(request->clip() != nullptr, c.result == Result::kSuccess) << c.url;
  }
}

TEST_F(ClipRequestTest, TheDecodedClipIsNamedAfterTheUrl) {
  LocalHttpServer server;
  server.Set("/sfx/place%20your%20bets.wav", {200, Wav(0.5f)});
  auto request = Send(server.Url("/sfx/place%20your%20bets.wav?v=3"));
  ASSERT_TRUE(Finish(*request));
  ASSERT_NE(request->clip(), nullptr) << request->error();
  EXPECT_EQ(request->clip()->name(), "place your bets");
  EXPECT_FLOAT_EQ(request->clip()->length(), 0.5f);
}

TEST_F(ClipRequestTest, AReleasedRequestStopsItsFetchAndItsOutcomeIsDropped) {
  LocalHttpServer server;
  server.Set("/silent.wav", {.never_answer = true});
  server.Set("/card.wav", {200, Wav(0.25f)});
  UrlFetchLimits patient;
  patient.timeout = std::chrono::minutes(10);
  auto hanging = Send(server.Url("/silent.wav"), patient);
  auto answered = Send(server.Url("/card.wav"));
  // Both fetches must have reached the server first; otherwise the release could come before there
  // was anything to stop.
  while (server.requests() < 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  hanging.reset();
  EXPECT_TRUE(WorkersEnd());  // the silent server would have held it for ten minutes
  answered.reset();           // its outcome waits in the queue: delivering it must touch nothing
  queue.RunPending();
  EXPECT_TRUE(queue.empty());
}

TEST_F(ClipRequestTest, AClosedMailboxDeliversNothing) {
  LocalHttpServer server;
  server.Set("/silent.wav", {.never_answer = true});
  UrlFetchLimits limits;
  // Far shorter than the five seconds Close may wait, so the worker ends by its own timeout.
  limits.timeout = std::chrono::milliseconds(200);
  auto request = Send(server.Url("/silent.wav"), limits);
  mailbox->Close(std::chrono::seconds(5));  // waits for the worker, which times out meanwhile
  EXPECT_EQ(mailbox->running_workers(), 0);
  queue.RunPending();
  // The request stays unfinished for good, even though its fetch ended and the queue was run.
  EXPECT_FALSE(request->is_done());
}

}  // namespace
}  // namespace engine::testing
