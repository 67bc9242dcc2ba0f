// Delayed and repeating calls by name, owned by a behaviour. They fire in the invoke phase in
// the order they were scheduled; deactivation does not stop them, destroying the owner does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Engine;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(Engine& engine) : engine_(engine) {}

  // A repeat of 0 or less fires once.
  void Schedule(Behaviour& owner, std::string name, int64_t delay_us, int64_t repeat_us,
                std::function<void()> action);
  void Cancel(const Behaviour& owner, std::string_view name);
  void CancelAllOf(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;

  void RunDue();  // the invoke phase
  size_t count() const { return entries_.size(); }
  // The earliest game time an invoke is due (empty when none is scheduled).
  std::optional<int64_t> NextDueUs() const;

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    int64_t due_us;
    int64_t scheduled_frame;
    int64_t repeat_us;
    std::function<void()> action;
    bool cancelled = false;
  };

  Engine& engine_;
  std::vector<Entry> entries_;
  bool running_ = false;
};

}  // namespace engine
