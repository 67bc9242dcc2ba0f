// Timed step sequences as C++20 coroutines.
//
// A member returns `Routine`; `Behaviour::StartRoutine` runs it at once up to its first
// suspension. Inside, `co_await Wait(seconds)`, `NextFrame()`, `EndOfFrame()`, `Until(pred)` or
// another `Routine` (which runs to its end first). The scheduler owns each started routine's
// frame; stopping destroys the frame, and with it every child it was awaiting, so locals'
// destructors run. Transfers between parent and child are symmetric, so long chains of
// immediate completions never grow the stack.
//
// A compiler fault to steer around: GCC 12 builds each member of a lambda's closure or of an
// aggregate written inside a co_await statement in a hoisted temporary of its own, copies it bit
// for bit into the member and destroys both. So in such a statement write no lambda that
// captures an object with a destructor (shared_ptr, string, Ref) and build no aggregate holding
// one (`Type{...}`, `Type(...)`). Temporaries built by constructors or returned by calls are fine
// (`co_await Show(std::string(...))`), as are named lambdas and lambdas capturing pointers,
// references and plain values. Until refuses the faulty shape at compile time; arguments of
// awaited routines are the callers' to keep right.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
struct RoutineSlot;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the awaiting parent, once the child suspended
    RoutineSlot* slot = nullptr;
    bool is_root = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it (within the awaiting routine's slot) to its end. The child runs
  // at once; a child that finishes without suspending hands straight back, so a loop of such
  // awaits never grows the stack (even where the compiler makes no tail calls, as under the
  // sanitizers). A child that suspends resumes its parent by symmetric transfer when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine; empty when StartRoutine refused.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WakeKind { kRunning, kTime, kNextFrame, kEndOfFrame, kUntil };

// The scheduler's record of one started routine.
struct RoutineSlot {
  uint64_t id = 0;
  class RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;
  Routine root;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine
  WakeKind wake = WakeKind::kRunning;
  int64_t wait_start_us = 0;
  int64_t wait_us = 0;
  int64_t wait_frame = 0;
  int wait_phase = 0;
  std::function<bool()> until;
  bool running = false;
  bool stop_requested = false;
  bool finished = false;
};

// Awaitables. Each records its wake condition in the slot of the routine that awaits it.
struct WaitAwaiter {
  int64_t wait_us;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};
struct FrameAwaiter {
  WakeKind wake;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};
// Hands its predicate to the scheduler, which keeps it until the routine resumes or stops.
class UntilAwaiter {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) noexcept;
  void await_resume() const noexcept {}

 private:
  template <class Predicate>
  friend auto Until(Predicate&& predicate);
  friend class UntilOfTemporary;
  explicit UntilAwaiter(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}

  std::function<bool()> predicate_;
};

// What Until returns for a temporary predicate that owns something (a lambda capturing a
// shared_ptr, string or Ref). Awaiting it where it was written does not compile, since no awaiter
// can undo the compiler fault described at the top; a plain function may still return it as an
// UntilAwaiter (the lambda was then built outside any co_await statement).
class UntilOfTemporary {
 public:
  operator UntilAwaiter() && { return UntilAwaiter(std::move(predicate_)); }

  template <class Self = UntilOfTemporary>
  UntilAwaiter operator co_await() && {
    static_assert(!std::is_same_v<Self, Self>,
                  "co_await Until([captures] {...}): GCC 12 destroys the captures of a lambda "
                  "built inside a co_await statement twice. Name the lambda first "
                  "(auto ready = [...] {...}; co_await Until(ready);) or capture only pointers, "
                  "references and plain values.");
    return std::move(*this);
  }

 private:
  template <class Predicate>
  friend auto Until(Predicate&& predicate);
  explicit UntilOfTemporary(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}

  std::function<bool()> predicate_;
};

// Resumes in the routine phase of the first frame at which the scaled time since the wait
// began is at least `seconds`; Wait(0) resumes next frame.
WaitAwaiter Wait(float seconds);
inline FrameAwaiter NextFrame() {
  return {WakeKind::kNextFrame};
}
// Resumes at the end of the current frame (or of the next one when already there).
inline FrameAwaiter EndOfFrame() {
  return {WakeKind::kEndOfFrame};
}
// Resumes in the routine phase of the first later frame at which `predicate` holds. Pass a
// named predicate, or a lambda capturing only pointers, references and plain values.
template <class Predicate>
auto Until(Predicate&& predicate) {
  std::function<bool()> erased(std::forward<Predicate>(predicate));
  if constexpr (std::is_lvalue_reference_v<Predicate> ||
                std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>) {
    return UntilAwaiter(std::move(erased));
  } else {
    return UntilOfTemporary(std::move(erased));
  }
}

// Runs every started routine in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;

  void RunDue();         // the routine phase
  void RunEndOfFrame();  // the end-of-frame phase
  size_t count() const { return slots_.size(); }

  // For a front end that sleeps while nothing moves: the earliest game time at which a timed
  // wait ends (empty when none waits on time), and whether some routine wants every frame
  // (NextFrame, EndOfFrame, Until).
  std::optional<int64_t> NextTimedDueUs() const;
  bool WaitsEveryFrame() const;

  // Called by the awaitables of the routine that is running now.
  void Suspend(RoutineSlot& slot, std::coroutine_handle<> leaf, WakeKind wake, int64_t wait_us,
               std::function<bool()> until = {});

 private:
  RoutineSlot* Find(uint64_t id) const;
  void Resume(RoutineSlot& slot);
  void Finish(RoutineSlot& slot);
  bool IsDue(const RoutineSlot& slot) const;
  void Compact();

  Engine& engine_;
  std::vector<std::unique_ptr<RoutineSlot>> slots_;
  uint64_t next_id_ = 1;
  int passes_running_ = 0;
};

}  // namespace engine
