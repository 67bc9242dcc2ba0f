/*
 * Runs one HTTP transfer per call of FetchHttp, blocking the calling thread until it ends, fails,
 * times out or is stopped. Configure ties a Transfer record to a curl handle, Perform drives the
 * handle and OnBody collects the body into the record as data arrives. Judge then turns the curl
 * code, the HTTP status and the record into one result. Nothing is shared between calls except the
 * loaded library table.
 */
#include "platform/audio/http_fetch.hpp"

#include <memory>
#include <optional>

#include "platform/audio/curl_library.hpp"

namespace engine {
namespace {

// How often a running transfer looks at its stop request.
constexpr long kStopCheckMillis = 50;
constexpr long kMaxRedirects = 5;

bool IsSuccess(long status) {
  return status >= 200 && status <= 299;
}

struct Transfer {
  const CurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  size_t max_bytes = 0;
  std::vector<uint8_t> body;
  bool too_large = false;
};

// Keeps the body of a 2xx answer up to the limit; any other body, or one past the limit, ends
// the transfer (a short count makes libcurl stop).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  long status = 0;
  transfer.curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (!IsSuccess(status))
    return 0;
  // body.size() never exceeds max_bytes, so the subtraction cannot wrap. With a limit of 100 and
  // 90 bytes kept, a piece of 20 is refused because only 10 still fit.
  if (bytes > transfer.max_bytes - transfer.body.size()) {
    transfer.too_large = true;
    return 0;
  }
  transfer.body.insert(transfer.body.end(), data, data + bytes);
  return bytes;
}

void Configure(const CurlLibrary& curl, CURL* easy, const std::string& url,
               const UrlFetchLimits& limits, Transfer& transfer, char* error_text) {
  // easy_setopt is variadic and converts nothing, so numbers must be passed as exactly long or
  // curl_off_t; hence the 1L literals and the casts. libcurl copies the URL, but it keeps the bare
  // pointers to `error_text` and `transfer`, which must outlive the transfer.
  curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
  // This refuses a body whose announced length is too big before it is read; OnBody catches one
  // that grows past the limit unannounced.
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get signals
  curl.easy_setopt(easy, CURLOPT_USERAGENT, "velmora/" VELMORA_VERSION);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

// Runs the transfer, looking at the stop request between waits; nothing when it was stopped.
std::optional<CURLcode> Perform(const CurlLibrary& curl, CURL* easy,
                                const StopRequested& stop_requested) {
  CURLM* multi = curl.multi_init();
  if (multi == nullptr)
    return CURLE_OUT_OF_MEMORY;
  curl.multi_add_handle(multi, easy);
  std::optional<CURLcode> code;
  for (;;) {
    int running = 0;
    if (curl.multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    // The transfer is over, so its result waits in the message queue. This is tested before the
    // stop request, so a finished download is kept even if a stop was asked for meanwhile.
    if (running == 0) {
      int left = 0;
      code = CURLE_GOT_NOTHING;
      while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
          code = message->data.result;
      }
      break;
    }
    // Leaving here keeps `code` empty, which Judge reads as stopped. An empty function means the
    // fetch cannot be stopped, and calling it would throw.
    if (stop_requested && stop_requested())
      break;
    // Returns early when the sockets have work, so the wait limits how late a stop is noticed
    // without slowing the data.
    curl.multi_poll(multi, nullptr, 0, kStopCheckMillis, nullptr);
  }
  // The handle must leave the multi handle before either is cleaned up; FetchHttp still reads the
  // status from it afterwards.
  curl.multi_remove_handle(multi, easy);
  curl.multi_cleanup(multi);
  return code;
}

UrlFetchResult Judge(const CurlLibrary& curl, const std::optional<CURLcode>& code, long status,
                     Transfer& transfer, const char* error_text) {
  UrlFetchResult result;
  result.status = static_cast<int>(status);
  // The order of the cases matters. When OnBody refuses data, curl reports a write error, so a 404
  // or an oversized body would pass for a connection error if the general code test came before
  // the status and size tests.
  if (!code) {
    result.connection_error = true;
    result.error = "The download was stopped";
  } else if (status != 0 && !IsSuccess(status)) {
    // The server's own answer, whatever became of its body.
  } else if (transfer.too_large || *code == CURLE_FILESIZE_EXCEEDED) {
    result.too_large = true;
  } else if (*code == CURLE_OPERATION_TIMEDOUT) {
    result.connection_error = true;
    result.error = "Request timeout";
  } else if (*code != CURLE_OK) {
    result.connection_error = true;
    result.error = error_text[0] != '\0' ? error_text : curl.easy_strerror(*code);
  } else {
    result.body = std::move(transfer.body);
  }
  return result;
}

}  // namespace

UrlFetchResult FetchHttp(const std::string& url, const UrlFetchLimits& limits,
                         const StopRequested& stop_requested) {
  std::string error;
  const CurlLibrary* curl = LoadCurlLibrary(error);
  CURL* easy = curl != nullptr ? curl->easy_init() : nullptr;
  if (easy == nullptr) {
    UrlFetchResult result;
    result.connection_error = true;
    result.error = curl != nullptr ? "The HTTP client could not start" : error;
    return result;
  }
  Transfer transfer;
  transfer.curl = curl;
  transfer.easy = easy;
  transfer.max_bytes = limits.max_bytes;
  char error_text[CURL_ERROR_SIZE] = {};
  Configure(*curl, easy, url, limits, transfer, error_text);
  const std::optional<CURLcode> code = Perform(*curl, easy, stop_requested);
  // Stays 0 when no answer came. It has to be read before easy_cleanup frees the handle.
  long status = 0;
  curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  UrlFetchResult result = Judge(*curl, code, status, transfer, error_text);
  curl->easy_cleanup(easy);
  return result;
}

}  // namespace engine
