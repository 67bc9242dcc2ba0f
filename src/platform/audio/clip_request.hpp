// Downloading a clip by URL, like a web request for an audio clip: sent once, polled from the
// main thread until done, released when its owner goes. Only http, https and file URLs are
// accepted; the fetch runs on a worker thread and is bounded in time and size; any status other
// than 2xx and any body that does not decode count as failures.
//
// file:// URLs are read here. http and https go through an injectable fetcher: this build has no
// HTTP client of its own, so the default fetcher reports a connection error.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace engine {

struct UrlFetchLimits {
  std::chrono::milliseconds timeout{20000};
  size_t max_bytes = 16u * 1024u * 1024u;
};

struct UrlFetchResult {
  bool connection_error = false;  // no answer at all: refused, unreachable, timed out, too large
  std::string error;              // what went wrong, when something did
  int status = 0;                 // the answer's status; a file that was read counts as 200
  std::vector<uint8_t> body;
};

// Runs on a worker thread; must respect the limits.
using UrlFetcher =
    std::function<UrlFetchResult(const std::string& url, const UrlFetchLimits& limits)>;

// The URL's scheme in lower case ("" when it has none).
std::string UrlScheme(std::string_view url);
// The local path of a file:// URL (percent-decoded); nothing when it is not one.
std::optional<std::filesystem::path> FileUrlPath(std::string_view url);
// The clip name a URL gives: its last path segment without extension ("card" for ".../card.wav").
std::string ClipNameOfUrl(std::string_view url);

UrlFetchResult FetchFileUrl(const std::string& url, const UrlFetchLimits& limits);
// The default for http and https.
UrlFetchResult FetchWithoutHttpClient(const std::string& url, const UrlFetchLimits& limits);

class AudioClipRequest {
 public:
  enum class Result {
    kInProgress,
    kSuccess,
    kConnectionError,
    kProtocolError,
    kDataProcessingError
  };

  AudioClipRequest(std::string url, AudioType type, UrlFetcher http_fetcher, UrlFetchLimits limits);
  ~AudioClipRequest();  // an unfinished fetch is abandoned, never waited for
  AudioClipRequest(const AudioClipRequest&) = delete;
  AudioClipRequest& operator=(const AudioClipRequest&) = delete;

  void Send();
  // Polled from the main thread; past the time limit the request ends as a connection error.
  bool is_done();

  Result result() const { return result_; }
  bool failed() const { return result_ != Result::kInProgress && result_ != Result::kSuccess; }
  const std::string& error() const { return error_; }
  int response_code() const { return status_; }
  // The decoded clip; null unless the request succeeded.
  const AudioClipPtr& clip() const { return clip_; }
  const std::string& url() const { return url_; }

 private:
  struct Shared;

  std::string url_;
  AudioType type_;
  UrlFetcher http_fetcher_;
  UrlFetchLimits limits_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  std::chrono::steady_clock::time_point deadline_;
  bool sent_ = false;
  Result result_ = Result::kInProgress;
  std::string error_;
  int status_ = 0;
  AudioClipPtr clip_;
};

}  // namespace engine
