// Downloading a clip by URL, like a web request for an audio clip: sent once, fetched and decoded
// on a worker thread, its outcome handed to the main thread through the engine's main-thread
// queue, released when its owner goes. Only http, https and file URLs are accepted; the fetch is
// bounded in time and size; any status other than 2xx and any body that does not decode count
// as failures.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/http_fetch.hpp"

namespace engine {

class MainThreadQueue;

// The URL's scheme in lower case ("" when it has none).
std::string UrlScheme(std::string_view url);
// The local path of a file:// URL (percent-decoded); nothing when it is not one.
std::optional<std::filesystem::path> FileUrlPath(std::string_view url);
// The clip name a URL gives: its last path segment without extension ("card" for ".../card.wav").
std::string ClipNameOfUrl(std::string_view url);

UrlFetchResult FetchFileUrl(const std::string& url, const UrlFetchLimits& limits);

// Where the workers' outcomes go: the main-thread queue, for as long as the audio system lives.
class DownloadMailbox {
 public:
  explicit DownloadMailbox(MainThreadQueue& queue) : queue_(&queue) {}

  // From any thread: `work` runs on the main thread at the next frame; dropped once closed.
  void Post(std::function<void()> work);
  // Counted, so that closing can wait for the workers still running.
  void WorkerStarted();
  void WorkerEnded();
  // No more posts. Waits up to `grace` for running workers, whose requests are gone by now and
  // which therefore stop within moments, so that none outlives the engine.
  void Close(std::chrono::milliseconds grace);
  int running_workers();

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  MainThreadQueue* queue_;
  int workers_ = 0;
};

// Made, sent, polled and released on the main thread.
class AudioClipRequest {
 public:
  enum class Result {
    kInProgress,
    kSuccess,
    kConnectionError,
    kProtocolError,
    kDataProcessingError
  };

  AudioClipRequest(std::string url, AudioType type, UrlFetchLimits limits,
                   std::shared_ptr<DownloadMailbox> mailbox);
  // An unfinished fetch is told to stop and its outcome is dropped; nothing waits for it.
  ~AudioClipRequest();
  AudioClipRequest(const AudioClipRequest&) = delete;
  AudioClipRequest& operator=(const AudioClipRequest&) = delete;

  // The outcome arrives through the mailbox, never inside this call (a refused URL included).
  void Send();
  bool is_done() const { return result_ != Result::kInProgress; }

  Result result() const { return result_; }
  bool failed() const { return result_ != Result::kInProgress && result_ != Result::kSuccess; }
  const std::string& error() const { return error_; }
  int response_code() const { return status_; }
  // The decoded clip; null unless the request succeeded.
  const AudioClipPtr& clip() const { return clip_; }
  const std::string& url() const { return url_; }

 private:
  struct Outcome {
    Result result = Result::kInProgress;
    std::string error;
    int status = 0;
    AudioClipPtr clip;
  };
  struct Shared;

  static Outcome Judge(const std::string& url, AudioType type, const UrlFetchLimits& limits,
                       UrlFetchResult fetched);
  static void Deliver(const std::shared_ptr<Shared>& shared, DownloadMailbox& mailbox,
                      Outcome outcome);
  void Complete(Outcome outcome);

  std::string url_;
  AudioType type_;
  UrlFetchLimits limits_;
  std::shared_ptr<DownloadMailbox> mailbox_;
  std::shared_ptr<Shared> shared_;
  bool sent_ = false;
  Result result_ = Result::kInProgress;
  std::string error_;
  int status_ = 0;
  AudioClipPtr clip_;
};

}  // namespace engine
