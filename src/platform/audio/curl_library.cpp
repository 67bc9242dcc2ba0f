/*
 * Opens libcurl at run time and fills a table of function pointers for the fetch code to call
 * through. The first call to LoadCurlLibrary runs Load, which opens the library, binds its
 * functions and initialises it, in that order; threads that call meanwhile wait for it. A failure
 * is kept just like a success, so later calls report the same error without trying again.
 */
#include "platform/audio/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

template <class Function>
bool Bind(void* handle, const char* name, Function& function, std::string& missing) {
  // dlsym gives an untyped address and the cast takes its type from the target field, so the name
  // and the field passed in must belong together; nothing checks that they do.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr)
    missing = name;
  return function != nullptr;
}

struct Loaded {
  CurlLibrary library{};
  bool ready = false;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  // RTLD_NOW resolves the library's own symbols here, so an unusable one fails at this line and
  // not in the middle of a download.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    loaded.error = std::string("The HTTP client ") + kSoname + " cannot be loaded: " + dlerror();
    return loaded;
  }
  CurlLibrary& curl = loaded.library;
  std::string missing;
  decltype(&curl_global_init) global_init = nullptr;
  // The chain stops at the first function not found: `missing` names that one, and the fields
  // after it stay null.
  const bool bound = Bind(handle, "curl_global_init", global_init, missing) &&
                     Bind(handle, "curl_easy_init", curl.easy_init, missing) &&
                     Bind(handle, "curl_easy_cleanup", curl.easy_cleanup, missing) &&
                     Bind(handle, "curl_easy_setopt", curl.easy_setopt, missing) &&
                     Bind(handle, "curl_easy_getinfo", curl.easy_getinfo, missing) &&
                     Bind(handle, "curl_easy_strerror", curl.easy_strerror, missing) &&
                     Bind(handle, "curl_multi_init", curl.multi_init, missing) &&
                     Bind(handle, "curl_multi_cleanup", curl.multi_cleanup, missing) &&
                     Bind(handle, "curl_multi_add_handle", curl.multi_add_handle, missing) &&
                     Bind(handle, "curl_multi_remove_handle", curl.multi_remove_handle, missing) &&
                     Bind(handle, "curl_multi_perform", curl.multi_perform, missing) &&
                     Bind(handle, "curl_multi_poll", curl.multi_poll, missing) &&
                     Bind(handle, "curl_multi_info_read", curl.multi_info_read, missing);
  if (!bound) {
    loaded.error = std::string("The HTTP client ") + kSoname + " lacks " + missing;
  } else if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = "The HTTP client could not start";
  } else {
    loaded.ready = true;
  }
  // Never unloaded: the library stays initialised for the life of the process.
  return loaded;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  // After a failed bind the table is only partly filled, so it is handed out only when `ready` is
  // set.
  if (!loaded.ready) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace engine
