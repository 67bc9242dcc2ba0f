// Fetching a URL's body over http or https (libcurl), bounded in time and size. Called on a
// worker thread; the caller decides what the answer means.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct UrlFetchLimits {
  std::chrono::milliseconds timeout{20000};
  size_t max_bytes = 16u * 1024u * 1024u;
};

struct UrlFetchResult {
  bool connection_error = false;  // no usable answer: refused, unreachable, timed out, stopped
  bool too_large = false;         // the body ran past the size limit and was dropped
  std::string error;              // what went wrong, when something did
  int status = 0;                 // the answer's status; a file that was read counts as 200
  std::vector<uint8_t> body;      // kept only for a 2xx answer within the size limit
};

// Polled while the fetch runs: true stops it early (as a connection error).
using StopRequested = std::function<bool()>;

// Redirects are followed (a few, to http or https only); certificates are verified. The body of
// an answer other than 2xx is not read.
UrlFetchResult FetchHttp(const std::string& url, const UrlFetchLimits& limits,
                         const StopRequested& stop_requested);

}  // namespace engine
