// Work posted from any thread, run on the main thread at the start of the next frame. SDK
// stand-ins deliver every callback through it, never inside the call that asked.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::function<void()> wake;
    {
      std::lock_guard lock(mutex_);
      pending_.push_back(std::move(work));
      wake = wake_;
    }
    if (wake)
      wake();
  }

  // Called (on the posting thread) after each Post: a front end sleeping between frames
  // wakes for the work.
  void set_wake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
  }

  // Runs what was posted before this call; work posted meanwhile waits for the next frame.
  void RunPending() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch)
      work();
  }

  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wake_;
};

}  // namespace engine
