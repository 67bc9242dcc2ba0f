// Tweens: a value driven from its start to an end over a duration, with an ease.
//
// Rules every caller relies on:
// - the start value is captured when the tween starts (after its delay), not when it is made;
// - a tween keeps running while its target is inactive and dies silently with its target;
// - several tweens on one property all run; the later-created one is applied last each frame;
// - an int tween ends exactly on its end value;
// - time is the engine's scaled game time, advanced in the tween phase of each frame.
//
// Timing: a tween made at game time T has elapsed = now - T. In the tween phase it starts
// (captures its start value, then OnStart) at the first update where elapsed >= delay, and
// completes at the first update where elapsed >= delay + duration: it applies exactly its end
// value, calls OnUpdate, then OnComplete. OnUpdate runs on every update once started.
//
// Tweens are owned by the engine's TweenManager; callers keep `Ref<Tween>` handles, which read
// null once a tween has completed or been killed. A `Tween&` returned by a factory stays valid
// at least until the next tween phase, so settings can be chained right after creation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/tween/ease.hpp"

namespace engine {

class Engine;
class Transform;
class RectTransform;
class Graphic;
class SpriteRenderer;
class Sequence;

class Tween : public Object {
 public:
  ~Tween() override = default;

  // Settings; each returns the tween so calls chain. Set them right after creating the tween
  // (and before adding it to a sequence, whose timeline is laid out from them).
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween; with `complete` it first jumps to its end (starting it if it had not yet)
  // and calls OnUpdate and OnComplete, as a natural completion would.
  void Kill(bool complete = false);

  bool is_playing() const { return !killed_ && !completed_; }
  bool completed() const { return completed_; }
  float duration() const;
  float delay() const;
  Ease ease() const { return ease_; }
  bool in_sequence() const { return parent_ != nullptr; }

  // For routines: `co_await tween.WaitForCompletion();` resumes once it completed or was killed.
  UntilAwaiter WaitForCompletion();

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(Ref<Object> target, int64_t duration_us);

  // Called once when the tween starts (after its delay): capture the start value.
  virtual void Begin() {}
  // Applies eased progress (0 at the start, 1 at the end; some eases overshoot).
  virtual void Apply(float eased) = 0;
  // Shows the tween `local_us` into its duration; `done` on its final update.
  virtual void Goto(int64_t local_us, bool done);
  // Called once when the tween is killed or dies with its target.
  virtual void OnKilled() {}

  // Advances to `elapsed_us` since the tween was made (including its delay). Returns true when
  // the tween is over (completed, killed or dead).
  bool Advance(int64_t elapsed_us);
  bool target_alive() const { return !has_target_ || target_.get() != nullptr; }
  Engine* engine() const { return engine_; }

  Ref<Object> target_;
  bool has_target_ = false;
  int64_t duration_us_ = 0;
  int64_t delay_us_ = 0;
  int64_t created_us_ = 0;
  Ease ease_ = kDefaultEase;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;

 private:
  // Ends the tween without callbacks; Refs read null from here on.
  void Discard();
  void MarkGone() { lifetime()->alive = false; }
  // After a callback: true (and the tween discarded) when it was killed or lost its target.
  bool Interrupted() {
    if (!killed_ && target_alive())
      return false;
    Discard();
    return true;
  }

  Engine* engine_ = nullptr;
  Sequence* parent_ = nullptr;  // the sequence that drives it, if any
  bool advancing_ = false;
  bool finish_requested_ = false;
  std::function<void()> on_start_;
  std::function<void()> on_update_;
  std::function<void()> on_complete_;
};

// A timeline of tweens and callbacks, itself a tween. Children are driven by the sequence's
// clock instead of their own; each still captures its start value when the sequence reaches
// it. The sequence's delay delays everything; killing it kills its children. Its own ease is
// not used. A sequence is laid out before it starts: additions once it has started are refused.
class Sequence : public Tween {
 public:
  Sequence& Append(Tween& tween);                    // after everything so far
  Sequence& Join(Tween& tween);                      // with the last Append...
  Sequence& Insert(float at_seconds, Tween& tween);  // at a time
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at_seconds, std::function<void()> callback);

  // The tween settings, returning the sequence so timeline calls can follow.
  Sequence& SetDelay(float seconds);
  Sequence& OnStart(std::function<void()> callback);
  Sequence& OnUpdate(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> callback);

 protected:
  explicit Sequence(Ref<Object> target);
  void Apply(float) override {}
  void Goto(int64_t local_us, bool done) override;
  void OnKilled() override;

 private:
  struct Entry {
    int64_t at_us;
    Ref<Tween> tween;                // null for a callback
    std::function<void()> callback;  // empty for a tween
    bool fired = false;
  };
  bool CanChange(const char* what) const;
  bool Adopt(Tween& tween);
  void AddEntry(Entry entry, int64_t length_us);

  std::vector<Entry> entries_;  // ordered by start time, then by order of addition
  int64_t end_us_ = 0;          // the end of everything added
  int64_t last_append_us_ = 0;  // where the last Append... started, for Join
};

// How a shake picks its next direction. Each shake heads back roughly the way the previous one
// came, turned by a random angle of up to `randomness` degrees: in kFull the turns add up, so
// the direction wanders; in kHarmonic they are measured from one fixed axis, so the shake stays
// balanced about it.
enum class ShakeRandomness { kFull, kHarmonic };

struct ShakeSettings {
  float duration = 1.0f;
  Vec3 strength{1.0f, 1.0f, 0.0f};  // the largest offset on each axis
  int vibrato = 10;                 // shakes per second; at least one shake in all
  float randomness = 90.0f;         // 0..180 degrees of direction change between shakes
  bool snapping = false;            // offsets rounded to whole units
  bool fade_out = true;             // strength falls linearly to 0 over the duration
  ShakeRandomness mode = ShakeRandomness::kFull;
};

// Factories. The tween is registered with the current engine and starts this frame.
namespace tween {

Tween& Move(Transform& transform, Vec3 to, float duration);  // world position
Tween& LocalMove(Transform& transform, Vec3 to, float duration);
Tween& MoveX(Transform& transform, float to, float duration);  // world x only
Tween& MoveY(Transform& transform, float to, float duration);  // world y only
Tween& LocalMoveX(Transform& transform, float to, float duration);
Tween& LocalMoveY(Transform& transform, float to, float duration);
Tween& AnchorPos(RectTransform& transform, Vec2 to, float duration);
Tween& Scale(Transform& transform, Vec3 to, float duration);
Tween& Scale(Transform& transform, float to, float duration);        // every axis to `to`
Tween& Rotate(Transform& transform, Vec3 to_euler, float duration);  // local euler angles
Tween& ColorTo(Graphic& graphic, Color to, float duration);
Tween& Fade(Graphic& graphic, float to_alpha, float duration);
// Colour of a world sprite renderer.
Tween& ColorTo(SpriteRenderer& sprite, Color to, float duration);
Tween& Fade(SpriteRenderer& sprite, float to_alpha, float duration);

// Generic value tweens. `target` (optional) ties the tween's life to an object. The int tween
// sets start + round((end - start) * eased), so it lands exactly on `to`.
Tween& To(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
          Object* target = nullptr);
Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to,
          float duration, Object* target = nullptr);

// Shakes about the value at the start and end exactly on it. Directions come from the engine's
// effects random stream. ShakePosition moves the local position.
Tween& ShakePosition(Transform& transform, const ShakeSettings& settings);
Tween& ShakeAnchorPos(RectTransform& transform, const ShakeSettings& settings);
Tween& ShakeScale(Transform& transform, const ShakeSettings& settings);

// Calls `callback` after `delay` seconds of game time.
Tween& DelayedCall(float delay, std::function<void()> callback, Object* target = nullptr);

Sequence& NewSequence(Object* target = nullptr);

// Kills every tween whose target is `target` (a game object, a transform's owner or a
// component). Returns how many were killed.
int Kill(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace engine
