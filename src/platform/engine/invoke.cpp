/*
 * Keeps named delayed calls in one list and fires the due ones when RunDue is called. Cancelling
 * marks entries; they are erased at once when no pass is running, otherwise at the end of RunDue,
 * so its indices stay valid while an action cancels or schedules.
 */
#include "platform/engine/invoke.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace engine {

void InvokeScheduler::Schedule(Behaviour& owner, std::string name, int64_t delay_us,
                               int64_t repeat_us, std::function<void()> action) {
  const GameTime& time = engine_.time();
  // A negative delay counts as zero. The current frame number is stored so the call cannot fire in
  // the frame that scheduled it.
  entries_.push_back(Entry{&owner, std::move(name), time.now_us() + std::max<int64_t>(0, delay_us),
                           time.frame_count(), repeat_us, std::move(action)});
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.owner == &owner && entry.name == name)
      entry.cancelled = true;
  }
  if (!running_)
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

void InvokeScheduler::CancelAllOf(const Behaviour& owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == &owner)
      entry.cancelled = true;
  }
  if (!running_)
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

bool InvokeScheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.cancelled && entry.owner == &owner && entry.name == name;
  });
}

std::optional<int64_t> InvokeScheduler::NextDueUs() const {
  std::optional<int64_t> due;
  for (const Entry& entry : entries_) {
    if (!entry.cancelled)
      due = due ? std::min(*due, entry.due_us) : entry.due_us;
  }
  return due;
}

void InvokeScheduler::RunDue() {
  running_ = true;
  const int64_t now = engine_.time().now_us();
  const int64_t frame = engine_.time().frame_count();
  // Invokes scheduled while this pass runs wait for a later frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.cancelled || frame <= entry.scheduled_frame || now < entry.due_us)
      continue;
    if (entry.repeat_us > 0) {
      // Steps from the due time, not from now, so a late repeat catches up one call a frame: due
      // at 100 with a repeat of 100 and run at 350, it is next due at 200.
      entry.due_us += entry.repeat_us;
      entry.scheduled_frame = frame;
    } else {
      // Marked before the call, so IsInvoking no longer counts this entry inside the action.
      entry.cancelled = true;
    }
    // The action may schedule more invokes, which can reallocate the list: call a copy.
    std::function<void()> action = entry.action;
    action();
  }
  running_ = false;
  std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

}  // namespace engine
