/*
 * Fetches an audio clip from a file, http or https URL on a worker thread and hands the result to
 * the request on the main thread. Send starts the worker, which fetches the bytes, lets Judge
 * check and decode them, and posts the outcome through the mailbox. The request and its worker
 * share a small block that outlives either one, so a request can be destroyed while its download
 * runs. The mailbox counts workers so that shutdown can cut off the queue and wait a limited time
 * for them.
 */
#include "platform/audio/clip_request.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <system_error>
#include <thread>

#include "platform/audio/audio_file.hpp"
#include "platform/engine/main_thread_queue.hpp"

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

// Turns "%20" into the character 2 * 16 + 0 = 32, a space. An incomplete or invalid escape such as
// "%2" at the end or "%zz" is kept as written. Decoded text is not scanned again, so "%2541" gives
// "%41".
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

// Gives the scheme in lower case, so callers can compare it directly. The result is empty when
// there is no colon, nothing stands before it, or a character there cannot be part of a scheme.
std::string UrlScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0)
    return {};
  std::string scheme(url.substr(0, colon));
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return {};
  }
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

std::optional<std::filesystem::path> FileUrlPath(std::string_view url) {
  // The length check has to come before substr(7), which throws when the start lies past the end
  // of the text.
  if (UrlScheme(url) != "file" || url.size() < 7 || url.substr(5, 2) != "//")
    return std::nullopt;
  std::string_view rest = url.substr(7);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos)
    return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  // Only an empty host or "localhost" means this machine; any other host is refused.
  if (!host.empty() && host != "localhost")
    return std::nullopt;
  std::string_view path = rest.substr(slash);
  // The query and fragment are cut before decoding, so an escaped "%3F" stays in the file name as
  // a question mark.
  path = path.substr(0, path.find_first_of("?#"));
  return std::filesystem::path(PercentDecode(path));
}

// "sounds/card%20flip.ogg?v=2" gives "card flip": query cut, last segment taken, escapes decoded,
// extension dropped.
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
  // A file has no HTTP status; 200 lets it pass the same status check in Judge as a web reply.
  result.status = 200;
  return result;
}

// The lock is held across the queue's Post, so Close cannot return while a worker is still using
// the queue. After Close the work is dropped.
void DownloadMailbox::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (queue_ != nullptr)
    queue_->Post(std::move(work));
}

void DownloadMailbox::WorkerStarted() {
  std::lock_guard lock(mutex_);
  ++workers_;
}

void DownloadMailbox::WorkerEnded() {
  std::lock_guard lock(mutex_);
  --workers_;
  idle_.notify_all();
}

int DownloadMailbox::running_workers() {
  std::lock_guard lock(mutex_);
  return workers_;
}

// Clearing the queue first means nothing more is posted, even by workers that outlast the grace
// time. The wait releases the mutex, so workers can still get through Post and WorkerEnded. Those
// left over keep the mailbox alive through their own shared pointer.
void DownloadMailbox::Close(std::chrono::milliseconds grace) {
  std::unique_lock lock(mutex_);
  queue_ = nullptr;
  idle_.wait_for(lock, grace, [this] { return workers_ == 0; });
}

// What the worker and the request share. `request` is read and cleared on the main thread only;
// the worker reads `abandoned` to stop early.
struct AudioClipRequest::Shared {
  AudioClipRequest* request = nullptr;
  std::atomic<bool> abandoned{false};
};

AudioClipRequest::AudioClipRequest(std::string url, AudioType type, UrlFetchLimits limits,
                                   std::shared_ptr<DownloadMailbox> mailbox)
    : url_(std::move(url)),
      type_(type),
      limits_(limits),
      mailbox_(std::move(mailbox)),
      shared_(std::make_shared<Shared>()) {
  shared_->request = this;
}

AudioClipRequest::~AudioClipRequest() {
  // An outcome already queued will find a null request and do nothing. The abandoned flag is for
  // an HTTP fetch still running, which polls it.
  shared_->request = nullptr;
  shared_->abandoned = true;
}

void AudioClipRequest::Send() {
  if (sent_)
    return;
  sent_ = true;
  const std::string scheme = UrlScheme(url_);
  if (scheme != "file" && scheme != "http" && scheme != "https") {
    // The refusal takes the same path as a finished download, so the caller has one way to receive
    // a result.
    Deliver(shared_, *mailbox_,
            {Result::kConnectionError,
             "Unsupported URL scheme '" + scheme + "': only http, https and file are accepted"});
    return;
  }
  // Counted before the thread exists, so Close cannot miss a worker that is just starting.
  mailbox_->WorkerStarted();
  // The worker gets copies and shared pointers but never this, since the request may be gone
  // before it ends.
  auto work = [shared = shared_, mailbox = mailbox_, url = url_, type = type_, limits = limits_,
               is_file = scheme == "file"] {
    UrlFetchResult fetched =
        is_file ? FetchFileUrl(url, limits)
                : FetchHttp(url, limits, [&shared] { return shared->abandoned.load(); });
    // Decoding happens here on the worker, which keeps its cost off the main thread. The outcome
    // is posted before the worker is counted as ended.
    Deliver(shared, *mailbox, Judge(url, type, limits, std::move(fetched)));
    mailbox->WorkerEnded();
  };
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error& failure) {
    // No thread was started, so the count taken above is given back here.
    mailbox_->WorkerEnded();
    Deliver(
        shared_, *mailbox_,
        {Result::kConnectionError, std::string("Cannot start the download: ") + failure.what()});
  }
}

AudioClipRequest::Outcome AudioClipRequest::Judge(const std::string& url, AudioType type,
                                                  const UrlFetchLimits& limits,
                                                  UrlFetchResult fetched) {
  // The checks run from transport to content: connection, status, size, then decoding. A 404 is
  // thus reported by its status and its body is never decoded. A body of exactly max_bytes is
  // accepted.
  Outcome outcome{Result::kSuccess, {}, fetched.status, nullptr};
  if (fetched.connection_error) {
    outcome.result = Result::kConnectionError;
    outcome.error = fetched.error.empty() ? "Cannot connect to destination host" : fetched.error;
  } else if (fetched.status < 200 || fetched.status > 299) {
    outcome.result = Result::kProtocolError;
    outcome.error = "HTTP status " + std::to_string(fetched.status);
  } else if (fetched.too_large || fetched.body.size() > limits.max_bytes) {
    outcome.result = Result::kDataProcessingError;
    outcome.error = "larger than " + std::to_string(limits.max_bytes) + " bytes";
  } else if (std::optional<PcmData> pcm = DecodeAudio(fetched.body, type)) {
    outcome.clip = AudioClip::FromPcm(ClipNameOfUrl(url), std::move(*pcm));
  } else {
    outcome.result = Result::kDataProcessingError;
    outcome.error = "the data is not a readable audio file";
  }
  return outcome;
}

// Hands the outcome to the request on the main thread, unless the request is gone by then.
void AudioClipRequest::Deliver(const std::shared_ptr<Shared>& shared, DownloadMailbox& mailbox,
                               Outcome outcome) {
  // The closure holds its own reference to the shared block, so the null check is valid after the
  // request is destroyed. Both this check and the clearing belong to the main thread, so they need
  // no lock.
  mailbox.Post([shared, outcome = std::move(outcome)]() mutable {
    if (shared->request != nullptr)
      shared->request->Complete(std::move(outcome));
  });
}

// Called only from the closure Deliver posts, so these fields change on the main thread.
void AudioClipRequest::Complete(Outcome outcome) {
  result_ = outcome.result;
  error_ = std::move(outcome.error);
  status_ = outcome.status;
  clip_ = std::move(outcome.clip);
}

}  // namespace engine
