/*
 * Fetches and decodes a clip on a worker thread and hands the outcome to the polling thread. Send
 * picks a fetcher by URL scheme and starts the worker, which leaves its outcome in Shared under a
 * mutex. is_done copies that outcome into the request's own fields, which the accessors read
 * without a lock, so they show a worker's outcome only after a poll. The worker holds copies and a
 * share of Shared, never the request itself, so it can outlive it.
 */
#include "platform/audio/clip_request.hpp"

#include <algorithm>
#include <mutex>

#include "platform/audio/audio_file.hpp"

namespace engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Decodes in one pass, so "%2520" gives "%20" and not a space. A "%" without two hex digits after
// it is kept as it stands.
std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0)
    return {};
  std::string scheme(url.substr(0, colon));
  // A character not allowed in a scheme before the colon means there is none: "/a:b" gives "".
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return {};
  }
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

std::optional<std::filesystem::path> FileUrlPath(std::string_view url) {
  if (UrlScheme(url) != "file" || url.size() < 7 || url.substr(5, 2) != "//")
    return std::nullopt;
  std::string_view rest = url.substr(7);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos)
    return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost")
    return std::nullopt;
  std::string_view path = rest.substr(slash);
  // The query and fragment are cut before decoding, so an escaped "%3F" or "%23" stays part of the
  // file name.
  path = path.substr(0, path.find_first_of("?#"));
  return std::filesystem::path(PercentDecode(path));
}

std::string ClipNameOfUrl(std::string_view url) {
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos)
    path = path.substr(slash + 1);
  return std::filesystem::path(PercentDecode(path)).stem().string();
}

UrlFetchResult FetchFileUrl(const std::string& url, const UrlFetchLimits& limits) {
  UrlFetchResult result;
  const std::optional<std::filesystem::path> path = FileUrlPath(url);
  if (!path) {
    result.connection_error = true;
    result.error = "Malformed file URL";
    return result;
  }
  std::string error;
  if (!ReadAudioFile(*path, limits.max_bytes, result.body, error)) {
    result.connection_error = true;
    result.error = "Cannot read " + path->string() + ": " + error;
    result.body.clear();
    return result;
  }
  // Send's worker accepts only 2xx, so a file that was read has to report a success status.
  result.status = 200;
  return result;
}

UrlFetchResult FetchWithoutHttpClient(const std::string& url, const UrlFetchLimits&) {
  UrlFetchResult result;
  result.connection_error = true;
  result.error = "HTTP downloads are not available in this build (" + UrlScheme(url) + ")";
  return result;
}

// Owned jointly by the request and its worker. The mutex guards the other fields, and they hold
// the outcome only once finished is true.
struct AudioClipRequest::Shared {
  std::mutex mutex;
  bool finished = false;
  Result result = Result::kInProgress;
  std::string error;
  int status = 0;
  AudioClipPtr clip;
};

AudioClipRequest::AudioClipRequest(std::string url, AudioType type, UrlFetcher http_fetcher,
                                   UrlFetchLimits limits)
    : url_(std::move(url)),
      type_(type),
      http_fetcher_(std::move(http_fetcher)),
      limits_(limits),
      shared_(std::make_shared<Shared>()) {}

// The thread must be joined or detached here, because destroying a joinable std::thread terminates
// the program. It is not joinable when Send was never called or refused the scheme.
AudioClipRequest::~AudioClipRequest() {
  if (!worker_.joinable())
    return;
  bool finished;
  {
    std::lock_guard lock(shared_->mutex);
    finished = shared_->finished;
  }
  // A fetch that still runs keeps its own share of the state and ends on its own.
  if (finished) {
    // The worker sets finished as its last step, so this join waits only for the thread to exit.
    worker_.join();
  } else {
    worker_.detach();
  }
}

void AudioClipRequest::Send() {
  if (sent_)
    return;
  sent_ = true;
  // The time limit counts from Send, not from construction, and is checked only when is_done is
  // polled.
  deadline_ = std::chrono::steady_clock::now() + limits_.timeout;
  const std::string scheme = UrlScheme(url_);
  UrlFetcher fetch;
  if (scheme == "file") {
    fetch = FetchFileUrl;
  } else if (scheme == "http" || scheme == "https") {
    fetch = http_fetcher_ ? http_fetcher_ : UrlFetcher(FetchWithoutHttpClient);
  } else {
    // No worker starts here; the result is set at once, so the next is_done returns true.
    result_ = Result::kConnectionError;
    error_ = "Unsupported URL scheme '" + scheme + "': only http, https and file are accepted";
    return;
  }
  worker_ = std::thread(
      [shared = shared_, fetch = std::move(fetch), url = url_, limits = limits_, type = type_]() {
        UrlFetchResult fetched = fetch(url, limits);
        Result result = Result::kSuccess;
        std::string error;
        AudioClipPtr clip;
        if (fetched.connection_error) {
          result = Result::kConnectionError;
          error = fetched.error.empty() ? "Cannot connect to destination host" : fetched.error;
        } else if (fetched.status < 200 || fetched.status > 299) {
          result = Result::kProtocolError;
          // The order of the checks decides the error reported: a 404 with an oversized body is a
          // protocol error. A body of exactly max_bytes still goes on to decoding.
          error = "HTTP status " + std::to_string(fetched.status);
        } else if (fetched.body.size() > limits.max_bytes) {
          result = Result::kDataProcessingError;
          error = "larger than " + std::to_string(limits.max_bytes) + " bytes";
        } else if (std::optional<PcmData> pcm = DecodeAudio(fetched.body, type)) {
          clip = AudioClip::FromPcm(ClipNameOfUrl(url), std::move(*pcm));
        } else {
          result = Result::kDataProcessingError;
          error = "the data is not a readable audio file";
        }
        std::lock_guard lock(shared->mutex);
        shared->status = fetched.status;
        shared->result = result;
        shared->error = std::move(error);
        shared->clip = std::move(clip);
        shared->finished = true;
      });
}

bool AudioClipRequest::is_done() {
  if (result_ != Result::kInProgress)
    return true;
  if (!sent_)
    return false;
  {
    std::lock_guard lock(shared_->mutex);
    // Looked at before the deadline, so a fetch that has finished counts even when the first poll
    // comes after the time limit.
    if (shared_->finished) {
      result_ = shared_->result;
      error_ = shared_->error;
      status_ = shared_->status;
      clip_ = shared_->clip;
      return true;
    }
  }
  if (std::chrono::steady_clock::now() >= deadline_) {
    // Setting result_ makes the timeout final: later polls return at the top, and what the worker
    // delivers afterwards is ignored. The worker itself is not stopped.
    result_ = Result::kConnectionError;
    error_ = "Request timeout";
    return true;
  }
  return false;
}

}  // namespace engine
