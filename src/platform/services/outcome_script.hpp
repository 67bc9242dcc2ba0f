// Scripted answers for a stand-in's calls: each call takes the next queued outcome, or the
// standing one when the queue is empty. Tests queue what the next calls answer; the standing
// outcome is what the service does when nobody scripted it.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine::services {

template <class Outcome>
class OutcomeScript {
 public:
  OutcomeScript() = default;
  explicit OutcomeScript(Outcome standing) : standing_(std::move(standing)) {}

  // The outcome of the next call not yet scripted.
  void Then(Outcome outcome) { queued_.push_back(std::move(outcome)); }
  // What every unscripted call answers from now on.
  void set_standing(Outcome outcome) { standing_ = std::move(outcome); }
  const Outcome& standing() const { return standing_; }
  std::size_t queued() const { return queued_.size(); }

  Outcome Next() {
    if (queued_.empty())
      return standing_;
    Outcome next = std::move(queued_.front());
    queued_.pop_front();
    return next;
  }

 private:
  Outcome standing_{};
  std::deque<Outcome> queued_;
};

}  // namespace engine::services
