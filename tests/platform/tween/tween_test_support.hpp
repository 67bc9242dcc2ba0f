// Helpers shared by the tween tests: the frame count and a journal of "what@frame" entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {

inline int64_t FrameOf(Harness& h) {
  return h.engine().time().frame_count();
}

class Timeline {
 public:
  explicit Timeline(Harness& h) : h_(h) {}

  // A callback that records "<what>@<frame>".
  std::function<void()> Note(const std::string& what) {
    return [this, what] { Add(what); };
  }
  void Add(const std::string& what) { events.push_back(what + "@" + std::to_string(FrameOf(h_))); }

  std::vector<std::string> events;

 private:
  Harness& h_;
};

}  // namespace engine::testing
