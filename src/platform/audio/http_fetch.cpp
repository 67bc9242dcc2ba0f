#include "platform/audio/http_fetch.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// How often a running transfer looks at its stop request.
constexpr long kStopCheckMillis = 50;
constexpr long kMaxRedirects = 5;

bool IsSuccess(long status) {
  return status >= 200 && status <= 299;
}

bool GlobalInit() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

struct Transfer {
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
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (!IsSuccess(status))
    return 0;
  if (bytes > transfer.max_bytes - transfer.body.size()) {
    transfer.too_large = true;
    return 0;
  }
  transfer.body.insert(transfer.body.end(), data, data + bytes);
  return bytes;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

void Configure(CURL* easy, const std::string& url, const UrlFetchLimits& limits, Transfer& transfer,
               char* error_text) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get signals
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "velmora/" VELMORA_VERSION);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

// Runs the transfer, looking at the stop request between waits; nothing when it was stopped.
std::optional<CURLcode> Perform(CURL* easy, const StopRequested& stop_requested) {
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi)
    return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi.get(), easy);
  std::optional<CURLcode> code;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      code = CURLE_GOT_NOTHING;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE)
          code = message->data.result;
      }
      break;
    }
    if (stop_requested && stop_requested())
      break;
    curl_multi_poll(multi.get(), nullptr, 0, kStopCheckMillis, nullptr);
  }
  curl_multi_remove_handle(multi.get(), easy);
  return code;
}

}  // namespace

UrlFetchResult FetchHttp(const std::string& url, const UrlFetchLimits& limits,
                         const StopRequested& stop_requested) {
  UrlFetchResult result;
  std::unique_ptr<CURL, EasyDeleter> easy(GlobalInit() ? curl_easy_init() : nullptr);
  if (!easy) {
    result.connection_error = true;
    result.error = "The HTTP client could not start";
    return result;
  }
  Transfer transfer;
  transfer.easy = easy.get();
  transfer.max_bytes = limits.max_bytes;
  char error_text[CURL_ERROR_SIZE] = {};
  Configure(easy.get(), url, limits, transfer, error_text);

  const std::optional<CURLcode> code = Perform(easy.get(), stop_requested);
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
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
    result.error = error_text[0] != '\0' ? error_text : curl_easy_strerror(*code);
  } else {
    result.body = std::move(transfer.body);
  }
  return result;
}

}  // namespace engine
