#include "platform/engine/tween/tween.hpp"

#include <cmath>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/tween/tween_parts.hpp"

namespace engine {

Tween::Tween(Ref<Object> target, int64_t duration_us)
    : target_(target), has_target_(target != nullptr), duration_us_(duration_us) {}

int64_t TweenMicros(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f)
    return SecondsToMicros(seconds);
  Log::Warning(std::string(what) + " of " + std::to_string(seconds) +
               " seconds is not valid; using 0.");
  return 0;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_us_ = TweenMicros(seconds, "A tween delay");
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  on_start_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  on_update_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  on_complete_ = std::move(callback);
  return *this;
}

float Tween::duration() const {
  return MicrosToSeconds(duration_us_);
}
float Tween::delay() const {
  return MicrosToSeconds(delay_us_);
}

void Tween::Kill(bool complete) {
  if (!is_playing())
    return;
  if (!complete) {
    Discard();
    return;
  }
  finish_requested_ = true;
  // From inside one of its own callbacks, the running update finishes the job.
  if (!advancing_)
    Advance(0);
}

UntilAwaiter Tween::WaitForCompletion() {
  // A Ref, never `this`: the tween is freed soon after it ends, maybe before the routine looks.
  return Until([self = Ref<Tween>(this)] { return !self || !self->is_playing(); });
}

void Tween::Discard() {
  if (killed_)
    return;
  killed_ = true;
  advancing_ = false;
  MarkGone();
  OnKilled();
}

void Tween::Goto(int64_t local_us, bool done) {
  const float progress =
      done || duration_us_ <= 0
          ? 1.0f
          : static_cast<float>(static_cast<double>(local_us) / static_cast<double>(duration_us_));
  Apply(Evaluate(ease_, progress));
}

bool Tween::Advance(int64_t elapsed_us) {
  if (!is_playing())
    return true;
  // The target is checked before anything touches it.
  if (Interrupted())
    return true;
  if (!finish_requested_ && elapsed_us < delay_us_)
    return false;
  advancing_ = true;
  if (!started_) {
    started_ = true;
    Begin();
    if (on_start_) {
      on_start_();
      if (Interrupted())
        return true;
    }
  }
  for (;;) {
    // A Kill(true) from OnStart or OnUpdate comes back round here to jump to the end.
    const bool done = finish_requested_ || elapsed_us - delay_us_ >= duration_us_;
    Goto(done ? duration_us_ : elapsed_us - delay_us_, done);
    // Only callbacks can end it early (a sequence's children run theirs inside Goto).
    if (Interrupted())
      return true;
    if (on_update_) {
      on_update_();
      if (Interrupted())
        return true;
    }
    if (done)
      break;
    if (!finish_requested_) {
      advancing_ = false;
      return false;
    }
  }
  completed_ = true;
  advancing_ = false;
  if (on_complete_)
    on_complete_();
  MarkGone();
  return true;
}

}  // namespace engine
