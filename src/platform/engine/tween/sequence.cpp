/*
 * Lays tweens and callbacks out on one timeline and plays them on the sequence's clock. Each
 * adding call first asks CanChange; tweens then pass through Adopt, and AddEntry files them by
 * start time and stretches the duration. Once the delay is over, Tween::Advance calls Goto on each
 * update, which walks the entries in order. A child's length is read when it is added, so its
 * delay must be set before that.
 */
#include <algorithm>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/tween/tween_parts.hpp"

namespace engine {
namespace {

// The constructor is for the factory only.
class MadeSequence final : public Sequence {
 public:
  // std::make_unique can't reach the protected base constructor, so this class offers a public
  // one.
  explicit MadeSequence(Ref<Object> target) : Sequence(std::move(target)) {}
};

}  // namespace

Sequence::Sequence(Ref<Object> target) : Tween(std::move(target), 0) {}

bool Sequence::CanChange(const char* what) const {
  // A sequence still waiting out its delay has not started and can be extended.
  if (!is_playing() || started_) {
    Log::Warning(std::string("Sequence.") + what +
                 " after the sequence started or ended; ignored.");
    return false;
  }
  return true;
}

bool Sequence::Adopt(Tween& tween) {
  const char* problem = nullptr;
  if (!tween.is_playing()) {
    problem = "it has ended";
  } else if (tween.started_) {
    problem = "it is already running";
  } else if (tween.parent_ != nullptr) {
    problem = "it is in a sequence already";
  } else {
    // Begins at this sequence itself, so adding it to itself or to one of its descendants is
    // refused; such a loop would make Goto recurse without end.
    for (const Tween* node = this; node != nullptr; node = node->parent_) {
      if (node == &tween)
        problem = "the sequence is inside it";
    }
  }
  if (problem != nullptr) {
    Log::Warning(std::string("A tween can't join the sequence: ") + problem + "; ignored.");
    return false;
  }
  tween.parent_ = this;
  return true;
}

void Sequence::AddEntry(Entry entry, int64_t length_us) {
  // An entry that ends inside the existing timeline leaves the end alone: 1 s of tween inserted at
  // 2 s in a 5 s sequence keeps it at 5 s.
  end_us_ = std::max(end_us_, entry.at_us + length_us);
  duration_us_ = end_us_;
  // After every entry that starts no later, so equal start times keep the order of addition.
  auto position =
      std::upper_bound(entries_.begin(), entries_.end(), entry.at_us,
                       [](int64_t at_us, const Entry& other) { return at_us < other.at_us; });
  entries_.insert(position, std::move(entry));
}

Sequence& Sequence::Append(Tween& tween) {
  // CanChange must come first: a tween adopted by a sequence that then refused it would have a
  // parent that never drives it.
  if (!CanChange("Append") || !Adopt(tween))
    return *this;
  // Saved before AddEntry moves the end, for Join. After 1 s of content, appending 0.5 s starts at
  // 1 s; joining 2 s also starts at 1 s and moves the end to 3 s.
  last_append_us_ = end_us_;
  AddEntry({end_us_, Ref<Tween>(&tween), {}}, tween.delay_us_ + tween.duration_us_);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (!CanChange("Join") || !Adopt(tween))
    return *this;
  AddEntry({last_append_us_, Ref<Tween>(&tween), {}}, tween.delay_us_ + tween.duration_us_);
  return *this;
}

Sequence& Sequence::Insert(float at_seconds, Tween& tween) {
  if (!CanChange("Insert") || !Adopt(tween))
    return *this;
  AddEntry({TweenMicros(at_seconds, "A sequence insert time"), Ref<Tween>(&tween), {}},
           tween.delay_us_ + tween.duration_us_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanChange("AppendInterval"))
    return *this;
  // A Join after an interval starts together with the interval, not after it.
  last_append_us_ = end_us_;
  end_us_ += TweenMicros(seconds, "A sequence interval");
  duration_us_ = end_us_;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!CanChange("AppendCallback"))
    return *this;
  last_append_us_ = end_us_;
  if (callback)
    AddEntry({end_us_, nullptr, std::move(callback)}, 0);
  return *this;
}

Sequence& Sequence::InsertCallback(float at_seconds, std::function<void()> callback) {
  if (!CanChange("InsertCallback"))
    return *this;
  if (callback) {
    AddEntry({TweenMicros(at_seconds, "A sequence callback time"), nullptr, std::move(callback)},
             0);
  }
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::OnStart(std::function<void()> callback) {
  Tween::OnStart(std::move(callback));
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
  Tween::OnUpdate(std::move(callback));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  Tween::OnComplete(std::move(callback));
  return *this;
}

void Sequence::Goto(int64_t local_us, bool done) {
  // In start order, so a tween that follows another on the same property starts from where
  // the first one ended even when one frame covers both.
  for (Entry& entry : entries_) {
    if (entry.callback) {
      if (!entry.fired && (done || local_us >= entry.at_us)) {
        // Stays set across updates, so later frames, or the extra pass after a Kill(true), don't
        // repeat the callback.
        entry.fired = true;
        entry.callback();
      }
    } else if (Tween* child = entry.tween.get()) {
      if (done) {
        // Also finishes children that never started, or whose own delay is still running.
        child->Kill(true);
      } else if (local_us >= entry.at_us) {
        // The child's clock starts at its entry and includes its delay: for an entry at 1 s,
        // sequence time 1.25 s gives it 0.25 s.
        child->Advance(local_us - entry.at_us);
      }
    }
    if (!is_playing())
      return;  // killed from a callback
  }
}

// Children stop where they are, without OnComplete, and callbacks not yet fired never run.
void Sequence::OnKilled() {
  for (Entry& entry : entries_) {
    if (Tween* child = entry.tween.get())
      child->Kill(false);
  }
}

namespace tween {

Sequence& NewSequence(Object* target) {
  return static_cast<Sequence&>(
      TweenManager::AddToCurrent(std::make_unique<MadeSequence>(Ref<Object>(target))));
}

}  // namespace tween
}  // namespace engine
