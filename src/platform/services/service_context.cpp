/*
 * Delivers answers through the engine's main-thread queue, so a caller has returned to its own
 * code before its callback runs, and reads network state and data folder from the application at
 * each call.
 */
#include "platform/services/service_context.hpp"

#include "platform/engine/engine.hpp"

namespace engine::services {
namespace {

// Each hop through the queue is one frame.
void PostAfter(MainThreadQueue& queue, std::weak_ptr<bool> alive, int frames_left,
               std::function<void()> answer) {
  queue.Post([&queue, alive, frames_left, answer = std::move(answer)]() mutable {
    // The flag dies with the ServiceContext and is tested at every hop. With a delay of 2 the job
    // is posted with 2, 1 and 0 frames left, and the last one runs the answer.
    if (alive.expired())
      return;
    if (frames_left > 0) {
      PostAfter(queue, alive, frames_left - 1, std::move(answer));
      return;
    }
    answer();
  });
}

}  // namespace

ServiceContext::ServiceContext(Engine& engine)
    : engine_(engine), alive_(std::make_shared<bool>(true)) {}

ServiceContext::~ServiceContext() = default;

const std::filesystem::path& ServiceContext::data_folder() const {
  return engine_.application().data_folder();
}

bool ServiceContext::online() const {
  return engine_.application().reachability() != NetworkReachability::kNotReachable;
}

void ServiceContext::Answer(std::function<void()> answer) {
  PostAfter(engine_.main_thread(), alive_, answer_delay_frames_.load(), std::move(answer));
}

}  // namespace engine::services
