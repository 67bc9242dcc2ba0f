/*
 * Hands out process-wide unique ids from an atomic counter and ends each object's lifetime token.
 */
#include "platform/engine/object.hpp"

#include <atomic>
#include <string>

#include "platform/engine/log.hpp"

namespace engine {
namespace {
std::atomic<uint64_t> next_instance_id{1};
}

Object::Object()
    : instance_id_(next_instance_id.fetch_add(1)),
      lifetime_(std::make_shared<detail::Lifetime>()) {}

// Runs after derived destructors, so a Ref still resolves during those unless MarkDestroyed came
// first.
Object::~Object() {
  lifetime_->alive = false;
}

void LogMissingReference(std::string_view what) {
  Log::Error(std::string(what) + " is not set.");
}

}  // namespace engine
