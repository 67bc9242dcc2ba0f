/*
 * Resumes suspended coroutines from two passes per frame, one for time, next-frame and predicate
 * waits and one for end-of-frame waits. An awaitable reaches the scheduler through the slot
 * pointer in the promise and records there which coroutine to resume and on what condition. A pass
 * tests that record and resumes the leaf, which runs until it suspends again or ends. Finished
 * slots leave the list once no pass is running, so references and indexes held by a pass stay
 * good.
 */
#include "platform/engine/routine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace engine {

// --- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_)
      handle_.destroy();
    // Emptying the source leaves one owner per frame, so the frame is not destroyed twice.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_)
    handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation)
    return promise.continuation;
  if (promise.slot != nullptr)
    promise.slot->finished = true;
  return std::noop_coroutine();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& promise = child.promise();
  // The slot must be set before the child runs, because the child's own waits read it from their
  // promise. Nested children pass it down in the same way.
  promise.slot = parent.promise().slot;
  child.resume();
  if (child.done())
    return false;  // finished inline: the parent goes on at once
  promise.continuation = parent;
  return true;
}

// --- awaitables

WaitAwaiter Wait(float seconds) {
  const long long micros = std::llround(static_cast<double>(seconds) * 1e6);
  // Negative waits become 0. Wait(0.25f) gives 250000.
  return {std::max<int64_t>(0, micros)};
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineSlot& slot = *waiting.promise().slot;
  slot.scheduler->Suspend(slot, waiting, WakeKind::kTime, wait_us);
}

void FrameAwaiter::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineSlot& slot = *waiting.promise().slot;
  slot.scheduler->Suspend(slot, waiting, wake, 0);
}

void UntilAwaiter::await_suspend(Routine::Handle waiting) noexcept {
  RoutineSlot& slot = *waiting.promise().slot;
  slot.scheduler->Suspend(slot, waiting, WakeKind::kUntil, 0, std::move(predicate_));
}

// --- scheduler

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.valid() || routine.done())
    return {};
  auto slot = std::make_unique<RoutineSlot>();
  // Ids grow from 1 and slots are appended, which keeps the list sorted for Find and leaves 0 free
  // for the empty handle.
  slot->id = next_id_++;
  slot->scheduler = this;
  slot->owner = &owner;
  slot->root = std::move(routine);
  slot->root.handle_.promise().slot = slot.get();
  slot->root.handle_.promise().is_root = true;
  slot->leaf = slot->root.handle_;
  // This reference survives growth of the vector, since the slot itself lives on the heap and only
  // its pointer moves.
  RoutineSlot& started = *slot;
  slots_.push_back(std::move(slot));
  // The id is copied before the first run, which may end the routine and free its slot. The caller
  // can therefore receive a handle for which IsRunning is already false.
  const RoutineHandle handle{started.id};
  Resume(started);
  return handle;
}

void RoutineScheduler::Suspend(RoutineSlot& slot, std::coroutine_handle<> leaf, WakeKind wake,
                               int64_t wait_us, std::function<bool()> until) {
  slot.leaf = leaf;
  slot.wake = wake;
  slot.wait_us = wait_us;
  slot.wait_start_us = engine_.time().now_us();
  slot.wait_frame = engine_.time().frame_count();
  slot.wait_phase = static_cast<int>(engine_.phase());
  slot.until = std::move(until);
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
  // Cleared before resuming, since the next wait overwrites it through Suspend.
  slot.wake = WakeKind::kRunning;
  slot.running = true;
  slot.leaf.resume();
  slot.running = false;
  // The slot may be freed by Finish, so nothing may touch it afterwards.
  if (slot.finished || slot.stop_requested)
    Finish(slot);
}

// Destroying the root frame destroys the whole chain of awaited children with it.
void RoutineScheduler::Finish(RoutineSlot& slot) {
  // Marked first, so a Stop called from a destructor in the frame finds the slot finished and
  // returns.
  slot.finished = true;
  slot.owner = nullptr;
  Routine frame = std::move(slot.root);
  slot.until = nullptr;
  if (passes_running_ == 0)
    Compact();
  // `frame` is destroyed here, after the slot left the list, so destructors that call back into
  // the scheduler see a consistent state.
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineSlot* slot = Find(handle.id);
  if (slot == nullptr || slot->finished)
    return;
  // A coroutine that is executing must not have its frame destroyed, so the request is left for
  // Resume to carry out.
  if (slot->running) {
    slot->stop_requested = true;  // stops at its next suspension
    return;
  }
  Finish(*slot);
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
  // Ids are gathered first because each Stop can compact the list or run destructors that change
  // it.
  std::vector<uint64_t> ids;
  for (const auto& slot : slots_) {
    if (slot->owner == &owner && !slot->finished)
      ids.push_back(slot->id);
  }
  for (uint64_t id : ids)
    Stop(RoutineHandle{id});
}

void RoutineScheduler::StopAll() {
  std::vector<uint64_t> ids;
  for (const auto& slot : slots_) {
    if (!slot->finished)
      ids.push_back(slot->id);
  }
  for (uint64_t id : ids)
    Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineSlot* slot = Find(handle.id);
  return slot != nullptr && !slot->finished;
}

RoutineSlot* RoutineScheduler::Find(uint64_t id) const {
  if (id == 0)
    return nullptr;
  // Slots stay in start order, so ids are sorted.
  auto it = std::lower_bound(
      slots_.begin(), slots_.end(), id,
      [](const std::unique_ptr<RoutineSlot>& slot, uint64_t value) { return slot->id < value; });
  // The search yields the first id not below the one sought. With ids 3, 5 and 8, looking for 6
  // lands on 8 and gives null.
  return it != slots_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::IsDue(const RoutineSlot& slot) const {
  const int64_t frame = engine_.time().frame_count();
  switch (slot.wake) {
    case WakeKind::kTime:
      // Even a zero wait needs a later frame. A wait of 500000 begun at 1000000 is due once now_us
      // reaches 1500000.
      return frame > slot.wait_frame &&
             engine_.time().now_us() - slot.wait_start_us >= slot.wait_us;
    case WakeKind::kNextFrame:
      return frame > slot.wait_frame;
    case WakeKind::kUntil:
      return frame > slot.wait_frame && slot.until && slot.until();
    case WakeKind::kEndOfFrame:
    case WakeKind::kRunning:
      return false;
  }
  return false;
}

void RoutineScheduler::RunDue() {
  // A counter rather than a flag, so an inner pass ending does not permit compaction under an
  // outer one.
  ++passes_running_;
  // Routines started during the pass wait for the next frame.
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *slots_[i];
    if (!slot.finished && !slot.running && IsDue(slot))
      Resume(slot);
  }
  --passes_running_;
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  ++passes_running_;
  const int64_t frame = engine_.time().frame_count();
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = *slots_[i];
    if (slot.finished || slot.running || slot.wake != WakeKind::kEndOfFrame)
      continue;
    // A wait begun during this very phase belongs to the next frame's end.
    const bool begun_earlier =
        slot.wait_frame < frame || slot.wait_phase < static_cast<int>(FramePhase::kEndOfFrame);
    // A wait begun earlier in frame 7 resumes at the end of frame 7; one begun during that end
    // phase resumes at the end of frame 8.
    if (begun_earlier)
      Resume(slot);
  }
  --passes_running_;
  Compact();
}

std::optional<int64_t> RoutineScheduler::NextTimedDueUs() const {
  std::optional<int64_t> due;
  for (const auto& slot : slots_) {
    if (!slot->finished && slot->wake == WakeKind::kTime) {
      // This is scaled game time, so a caller that sleeps in real time must allow for the time
      // scale.
      const int64_t at = slot->wait_start_us + slot->wait_us;
      due = due ? std::min(*due, at) : at;
    }
  }
  return due;
}

bool RoutineScheduler::WaitsEveryFrame() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const std::unique_ptr<RoutineSlot>& slot) {
    return !slot->finished && slot->wake != WakeKind::kTime;
  });
}

void RoutineScheduler::Compact() {
  std::erase_if(slots_, [](const std::unique_ptr<RoutineSlot>& slot) { return slot->finished; });
}

}  // namespace engine
