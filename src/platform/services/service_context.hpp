// What every stand-in of an online service shares: the engine it answers on, the way answers
// reach the game (on the main thread, at the start of a later frame, never inside the call that
// asked), the network reachability and the data folder.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace engine::services {

class ServiceContext {
 public:
  explicit ServiceContext(Engine& engine);
  // Answers still on their way are dropped: nobody is left to give them.
  ~ServiceContext();
  ServiceContext(const ServiceContext&) = delete;
  ServiceContext& operator=(const ServiceContext&) = delete;

  Engine& engine() const { return engine_; }
  const std::filesystem::path& data_folder() const;
  // False while the application reports the network as not reachable.
  bool online() const;

  // Runs `answer` on the main thread at the start of the next frame, or that many frames later
  // when an answer delay is set. Safe to call from any thread.
  void Answer(std::function<void()> answer);
  int answer_delay_frames() const { return answer_delay_frames_.load(); }
  void set_answer_delay_frames(int frames) { answer_delay_frames_ = frames < 0 ? 0 : frames; }

 private:
  Engine& engine_;
  std::shared_ptr<bool> alive_;
  std::atomic<int> answer_delay_frames_ = 0;
};

}  // namespace engine::services
