#include "platform/engine/object.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {
namespace {

std::atomic<uint64_t> next_instance_id{1};

std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && readable != nullptr ? readable : name;
  std::free(readable);
  return result;
}

// The places a return address stands for, innermost (inlined) first. With the sanitizers'
// symbolizer: "file:line:column in function"; else the module and offset, which addr2line reads.
std::vector<std::string> PlacesOf(void* return_address) {
  // One byte back: the call instruction, not the one after it.
  void* pc = static_cast<char*>(return_address) - 1;
#if defined(__SANITIZE_ADDRESS__)
  std::array<char, 4096> text{};
  __sanitizer_symbolize_pc(pc, "%L %F", text.data(), text.size());
  std::vector<std::string> places;
  for (const char* part = text.data(); *part != '\0' && part < text.data() + text.size();
       part += places.back().size() + 1) {
    places.emplace_back(part);
  }
  return places;
#else
  Dl_info info{};
  if (dladdr(pc, &info) == 0 || info.dli_fname == nullptr)
    return {};
  const auto offset = reinterpret_cast<uintptr_t>(pc) - reinterpret_cast<uintptr_t>(info.dli_fbase);
  char hex[32];
  std::snprintf(hex, sizeof hex, "+0x%zx", static_cast<size_t>(offset));
  std::string place = std::string(info.dli_fname) + hex;
  if (info.dli_sname != nullptr)
    place += " in " + Demangle(info.dli_sname);
  return {place};
#endif
}

// Where the handle was dereferenced. With the symbolizer: the first place outside this file and
// its header (the handle's operator may or may not be inlined into the caller) and outside the
// sanitizers' own frames. Without: frames 0 and 1 are this function and StopOnDeadRef (neither
// is inlined); the next three are listed, the handle's operator perhaps among them.
__attribute__((noinline)) std::string CallerPlace() {
  std::array<void*, 24> frames{};
  const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
#if defined(__SANITIZE_ADDRESS__)
  for (int i = 0; i < count; ++i) {
    for (const std::string& place : PlacesOf(frames[i])) {
      if (place.find("engine/object.") == std::string::npos &&
          place.find("sanitizer") == std::string::npos)
        return place;
    }
  }
  return "an unknown place";
#else
  std::string listed;
  for (int i = 2; i < count && i < 5; ++i) {
    for (const std::string& place : PlacesOf(frames[i]))
      listed += (listed.empty() ? "" : ", called from ") + place;
  }
  return listed.empty() ? "an unknown place" : listed;
#endif
}

std::string WhatWasDead(const std::type_info& handle_type, const detail::Lifetime* lifetime) {
  const std::string handle = "Ref<" + detail::ReadableTypeName(handle_type) + ">";
  if (lifetime == nullptr)
    return "a null " + handle;
  std::string what = "a destroyed " + handle;
  if (lifetime->type != nullptr)
    what += " (" + detail::ReadableTypeName(*lifetime->type) + " on '" + lifetime->name + "')";
  return what;
}

}  // namespace

Object::Object()
    : instance_id_(next_instance_id.fetch_add(1)),
      lifetime_(std::make_shared<detail::Lifetime>()) {}

// Runs after derived destructors, so a Ref still resolves during those unless MarkDestroyed came
// first.
Object::~Object() {
  lifetime_->alive = false;
}

void Object::MarkDestroyed(std::string name) {
  lifetime_->alive = false;
  lifetime_->type = &typeid(*this);
  lifetime_->name = std::move(name);
}

void LogMissingReference(std::string_view what) {
  Log::Error(std::string(what) + " is not set.");
}

namespace detail {

__attribute__((noinline)) void StopOnDeadRef(const std::type_info& handle_type,
                                             const Lifetime* lifetime) {
  StopProgram("Dereferenced " + WhatWasDead(handle_type, lifetime) + " at " + CallerPlace() +
              "; stopping");
}

void StopProgram(const std::string& message) {
  // Whatever the sinks were set to, this last line must be seen.
  Log::set_stderr_enabled(true);
  Log::Error(message);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_print_stack_trace();
#endif
  std::abort();
}

std::string ReadableTypeName(const std::type_info& type) {
  return Demangle(type.name());
}

}  // namespace detail
}  // namespace engine
